#!/usr/bin/env bash
# Builds Tessarin if needed and starts the editor under Wine, on $DISPLAY or,
# when there is none, on a virtual display started for it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/wine-session.sh

scripts/install-deps.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display
  echo "No display found: the editor runs on the virtual display $DISPLAY."
  trap stop_wine_session EXIT
fi
start_wine "$TESSARIN_RUN_PREFIX"
register_controls "$TESSARIN_BUILD_DIR/Tessarin"
"$WINE" "$TESSARIN_BUILD_DIR/Tessarin/Tessarin.exe" "$@"
