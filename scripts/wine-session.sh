# Starts and stops what Wine needs around a run; sourced by test.sh, run.sh and wine-test.
# Everything is started with its output detached, so that Wine's helper processes
# never hold the pipes of whoever runs the tests.

TESSARIN_XVFB_PID=""

# start_virtual_display: an Xvfb on a display number no other server holds; sets DISPLAY.
# Xvfb picks the number itself (-displayfd), so sessions started at the same moment never
# end up on one display (where the first to stop would take the other's windows with it).
start_virtual_display() {
  local number_file n=""
  number_file=$(mktemp "${TMPDIR:-/tmp}/tessarin-display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$number_file" </dev/null >/dev/null 2>&1 &
  TESSARIN_XVFB_PID=$!
  for _ in $(seq 1 200); do
    n=$(head -n 1 "$number_file" 2>/dev/null)
    [ -n "$n" ] && break
    kill -0 "$TESSARIN_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number_file"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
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
  link_wine_fonts
}

# link_wine_fonts: Wine looks for its own fonts (the caption buttons' symbols, the system's
# small and fixed fonts; Debian package fonts-wine) in the prefix's Fonts folder, which a
# prefix made before that package came, or by this Wine, may lack: each missing one is linked
# there from Wine's data folder.
link_wine_fonts() {
  local source=/usr/share/wine/fonts fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  [ -d "$source" ] || return 0
  mkdir -p "$fonts"
  for font in "$source"/*; do
    [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
  done
}

# locale_interface_font: the Japanese interface is written for "MS UI Gothic" (the dialogs'
# "MS Shell Dlg" leads there too under a Japanese locale), a proportional face Wine does not
# have. Left to itself Wine takes the fixed-pitch IPAGothic in its place, which at the 9 to 12
# pixels of the interface draws no underscore at all and no tail on its Q ("Cell_00" reads
# "Cell 00", "SEQ:" reads "SEO:"). Under a Japanese locale the prefix takes the proportional
# IPAPGothic of the same package for it, which draws both; under any other locale the face
# stays Wine's own choice. The registry is asked only when the setting has to change.
locale_interface_font() {
  local key='HKCU\Software\Wine\Fonts\Replacements' face='MS UI Gothic' wanted=IPAPGothic
  local set=""
  grep -q "^\"$face\"=\"$wanted\"" "$WINEPREFIX/user.reg" 2>/dev/null && set=1
  case "${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}" in
    ja_*)
      [ -n "$set" ] ||
        "$WINE" reg add "$key" /v "$face" /d "$wanted" /f </dev/null >/dev/null 2>&1 || true
      ;;
    *)
      [ -z "$set" ] ||
        "$WINE" reg delete "$key" /v "$face" /f </dev/null >/dev/null 2>&1 || true
      ;;
  esac
}

# unmanaged_windows: the virtual display of the tests has no window manager, and Wine would
# wait for one (about two seconds) each time a window is hidden; unmanaged windows never wait.
# Only for a display of our own: on a user's display the window manager should place and
# decorate the windows.
unmanaged_windows() {
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
}

# display_has_window_manager: whether a window manager runs on $DISPLAY (one names its check
# window on the root window, as the window-manager conventions ask).
display_has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_window_manager NAME: runs the window manager NAME (openbox) on $DISPLAY, with no
# session manager, and waits until it has taken the display (it names itself on the root
# window); sets TESSARIN_WM_PID. On a busy machine its start can fail now and then: it is tried
# once more before the entry gives up, and its own report is shown then.
TESSARIN_WM_PID=""
start_window_manager() {
  if [ "$1" != openbox ]; then
    echo "Unknown window manager $1 (openbox is the one the tests use)" >&2
    return 1
  fi
  local log attempt
  log=$(mktemp "${TMPDIR:-/tmp}/tessarin-window-manager.XXXXXX")
  for attempt in 1 2; do
    openbox --sm-disable </dev/null >"$log" 2>&1 &
    TESSARIN_WM_PID=$!
    for _ in $(seq 1 200); do
      if display_has_window_manager; then
        rm -f "$log"
        return 0
      fi
      kill -0 "$TESSARIN_WM_PID" 2>/dev/null || break
      sleep 0.05
    done
    stop_window_manager
  done
  echo "The window manager $1 did not start on $DISPLAY:" >&2
  tail -n 20 "$log" >&2
  rm -f "$log"
  return 1
}

stop_window_manager() {
  if [ -n "$TESSARIN_WM_PID" ]; then
    kill "$TESSARIN_WM_PID" 2>/dev/null || true
    wait "$TESSARIN_WM_PID" 2>/dev/null || true
    TESSARIN_WM_PID=""
  fi
}

# windows_managed yes|no: the prefix's windows managed by the display's window manager or
# not, the registry asked only when the setting has to change (a prefix made from the test
# template has them unmanaged).
windows_managed() {
  local unmanaged=""
  grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null && unmanaged=1
  if [ "$1" = yes ]; then
    [ -z "$unmanaged" ] || managed_windows
  else
    [ -n "$unmanaged" ] || unmanaged_windows
  fi
}

# managed_windows: Wine's default again (windows managed by the display's window manager), for
# a prefix that earlier ran on a virtual display.
managed_windows() {
  "$WINE" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f </dev/null >/dev/null 2>&1 || true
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

stop_virtual_display() {
  if [ -n "$TESSARIN_XVFB_PID" ]; then
    kill "$TESSARIN_XVFB_PID" 2>/dev/null || true
    wait "$TESSARIN_XVFB_PID" 2>/dev/null || true
    TESSARIN_XVFB_PID=""
  fi
}

# stop_wine: ends every process of the prefix in WINEPREFIX and its wineserver, and waits
# until the wineserver is gone (it writes the registry files as it ends).
stop_wine() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
}

stop_wine_session() {
  stop_wine
  stop_window_manager
  stop_virtual_display
}
