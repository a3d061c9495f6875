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

# Entries start only while the machine has room for them: an entry runs its program, a
# wineserver and a display, at times more than a core's work, and entries squeezed onto a
# busy machine run past their time limits. CTest holds a new entry back while the load
# average is above the limit, which stands one and a half times the cores above the work found
# running beside the run at its start (the processes running now, not the load average,
# which still holds the build just done): the run neither waits for ever on work it cannot
# end nor piles its entries onto it.
cd "$TESSARIN_BUILD_DIR"
cores=$(nproc)
running_beside() {
  local most=0 running
  for _ in 1 2 3 4 5; do
    running=$(awk '{ split($4, counts, "/"); print counts[1] - 1 }' /proc/loadavg)
    ((running > most)) && most=$running
    sleep 0.2
  done
  echo "$most"
}
test_load=${TESSARIN_TEST_LOAD:-$(($(running_beside) + cores + cores / 2))}

# CTest goes on starting entries when Ctrl+C reaches it: it runs in the background, and a
# stop (Ctrl+C or a termination) ends it, which ends its running entries, before the servers
# they left are ended.
ctest --output-on-failure -j "${TESSARIN_TEST_JOBS:-$cores}" --test-load "$test_load" "$@" &
ctest_pid=$!
stop_ctest() {
  kill -TERM "$ctest_pid" 2>/dev/null || true
  wait "$ctest_pid" 2>/dev/null || true
}
trap 'stop_ctest; exit 130' INT
trap 'stop_ctest; exit 143' TERM
trap 'stop_ctest; exit 129' HUP
wait "$ctest_pid"
