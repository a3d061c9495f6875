#!/usr/bin/env bash
# Builds Tessarin if needed and starts the editor under Wine, on $DISPLAY or,
# when there is none, on a virtual display started for it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/wine-session.sh

scripts/install-deps.sh
scripts/build.sh

own_display=""
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display
  own_display=1
  trap stop_wine_session EXIT
fi
start_wine "$TESSARIN_RUN_PREFIX"
if [ -n "$own_display" ]; then
  # The virtual display has no window manager: unmanaged windows never wait for one, so
  # hiding a window and closing the program take no time.
  unmanaged_windows
  echo "No display found: the editor runs on the virtual display $DISPLAY."
  echo "To look at it, run in another terminal:  scripts/screenshot.sh $DISPLAY shot.png"
else
  managed_windows
fi
register_controls "$TESSARIN_BUILD_DIR/Tessarin"
"$WINE" "$TESSARIN_BUILD_DIR/Tessarin/Tessarin.exe" "$@"
