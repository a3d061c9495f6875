# Starts and stops what Wine needs around a run; sourced by test.sh, run.sh and wine-test.
# Everything is started with its output detached, so that Wine's helper processes
# never hold the pipes of whoever runs the tests.

TESSARIN_XVFB_PID=""
TESSARIN_XVFB_NUMBER_FILE=""

# start_virtual_display: an Xvfb on a display number no other server holds; sets DISPLAY.
# Xvfb picks the number itself (-displayfd), so displays started at the same time never collide.
start_virtual_display() {
  TESSARIN_XVFB_NUMBER_FILE=$(mktemp "${TMPDIR:-/tmp}/tessarin-display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$TESSARIN_XVFB_NUMBER_FILE" </dev/null >/dev/null 2>&1 &
  TESSARIN_XVFB_PID=$!
  local n=""
  for _ in $(seq 1 200); do
    n=$(head -n 1 "$TESSARIN_XVFB_NUMBER_FILE" 2>/dev/null)
    [ -n "$n" ] && break
    kill -0 "$TESSARIN_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$TESSARIN_XVFB_NUMBER_FILE"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
}

stop_virtual_display() {
  if [ -n "$TESSARIN_XVFB_PID" ]; then
    kill "$TESSARIN_XVFB_PID" 2>/dev/null || true
    wait "$TESSARIN_XVFB_PID" 2>/dev/null || true
    TESSARIN_XVFB_PID=""
  fi
}

# start_wine PREFIX: a persistent wineserver and a booted prefix (created on first use).
start_wine() {
  export WINEPREFIX="$1"
  local fresh=""
  [ -f "$WINEPREFIX/system.reg" ] || fresh=1
  mkdir -p "$WINEPREFIX"
  [ -n "$fresh" ] && echo "Creating the Wine prefix $WINEPREFIX (first use)."
  "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
  if ! "$WINE" wineboot -u </dev/null >/dev/null 2>&1; then
    echo "wineboot failed for $WINEPREFIX" >&2
    return 1
  fi
}

# unmanaged_windows: the virtual display of the tests has no window manager, and Wine would
# wait for one (about two seconds) each time a window is hidden; unmanaged windows never wait.
unmanaged_windows() {
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
}

# register_controls PROGRAM_DIR: registers the ActiveX controls found in the program folder.
register_controls() {
  local dll
  for dll in "$1"/*.ocx; do
    [ -e "$dll" ] || continue
    "$WINE" regsvr32 /s "$(winepath_of "$dll")" </dev/null >/dev/null 2>&1 \
      || echo "warning: could not register $(basename "$dll")" >&2
  done
}

winepath_of() { "$WINE" winepath -w "$1" 2>/dev/null; }

# stop_wine: ends every process of the prefix in WINEPREFIX and its wineserver.
stop_wine() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
}

stop_wine_session() {
  stop_wine
  stop_virtual_display
}
