#!/usr/bin/env bash
# Builds Tessarin and runs every test under Wine, each CTest entry on a virtual display and
# a Wine prefix of its own, as many at once as the machine has cores (TESSARIN_TEST_JOBS
# sets another number).
# Installs what is missing first; exits non-zero when a source file is not in the house
# format or a test fails. Stopped early (Ctrl+C, a failed step), it leaves no display or
# wineserver of its entries behind.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/wine-session.sh
. scripts/test-prefixes.sh

scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh

# The template every entry's prefix is cloned from: booted on first use, with the controls
# of this build registered in it.
prepare_test_template "$TESSARIN_BUILD_DIR/Tessarin"

# Each entry notes its servers here while it runs (scripts/wine-test); whatever is still
# noted when the run ends, however it ends, is ended.
TESSARIN_TEST_SESSION=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-test-run.XXXXXX")
export TESSARIN_TEST_SESSION
trap stop_recorded_servers EXIT

# CTest goes on starting entries when Ctrl+C reaches it: it runs in the background, and a
# stop (Ctrl+C or a termination) ends it, which ends its running entries, before the servers
# they left are ended.
cd "$TESSARIN_BUILD_DIR"
ctest --output-on-failure -j "${TESSARIN_TEST_JOBS:-$(nproc)}" "$@" &
ctest_pid=$!
stop_ctest() {
  kill -TERM "$ctest_pid" 2>/dev/null || true
  wait "$ctest_pid" 2>/dev/null || true
}
trap 'stop_ctest; exit 130' INT
trap 'stop_ctest; exit 143' TERM
trap 'stop_ctest; exit 129' HUP
wait "$ctest_pid"
