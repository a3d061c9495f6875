#!/usr/bin/env bash
# Builds Tessarin and runs every test under Wine on a virtual display.
# Installs what is missing first; exits non-zero when a source file is not in the house
# format or a test fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/wine-session.sh

scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh

trap stop_wine_session EXIT
start_virtual_display
start_wine "$TESSARIN_TEST_PREFIX"
unmanaged_windows
register_controls "$TESSARIN_BUILD_DIR/Tessarin"

cd "$TESSARIN_BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
