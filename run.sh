#!/usr/bin/env bash
# Builds the editor if needed (the program and what it needs at run time, not the tests) and
# starts it under Wine, on $DISPLAY or, when there is none, on a virtual display started for
# it. When the editor ends, Wine's background processes of its prefix end with it, unless
# another ./run.sh of the same prefix still has its editor open.
set -euo pipefail
invoked_from=$PWD
cd "$(dirname "$0")"
. scripts/env.sh
. scripts/wine-session.sh

# The editor is a Windows program: a Linux path ("/home/me/a.zcg", or one relative to the
# folder ./run.sh was started in) means nothing to it ("/home" reads as a switch), so every
# file named on the command line is checked here and handed over as its Windows path.
# Windows paths ("Z:\...", "sub\a.zcg") and switches ("/p", "-p") pass as they are.
linux_file_argument() {
  local arg=$1
  case "$arg" in
    [A-Za-z]:* | *\\*) return 1 ;;
    -* | /*) [[ "${arg:1}" == */* ]] || [ -e "$arg" ] || return 1 ;;
  esac
  return 0
}
check_file_argument() {
  local path=$1
  [[ "$path" == /* ]] || path="$invoked_from/$path"
  if [ ! -e "$path" ]; then
    echo "Cannot open $1: there is no file $path." >&2
    return 1
  fi
  if [ -d "$path" ]; then
    echo "Cannot open $1: $path is a folder; name a file in it." >&2
    return 1
  fi
  if [ ! -r "$path" ]; then
    echo "Cannot open $1: $path cannot be read (permissions)." >&2
    return 1
  fi
}
for arg in "$@"; do
  if linux_file_argument "$arg"; then check_file_argument "$arg" || exit 1; fi
done

scripts/install-deps.sh
scripts/build.sh editor

own_display=""
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display
  own_display=1
fi
end_session() {
  # Every session holds the lock shared while its editor runs; the last one to end gets it
  # alone and ends the prefix's wineserver and services (the editor of a second session may
  # have handed its file over to the first and ended at once).
  if [ -n "${WINEPREFIX:-}" ] && flock -n -x 9 2>/dev/null; then
    stop_wine
  fi
  [ -z "$own_display" ] || stop_virtual_display
}
trap end_session EXIT
start_wine "$TESSARIN_RUN_PREFIX"
locale_interface_font
if [ -n "$own_display" ]; then
  echo "No display found: the editor runs on the virtual display $DISPLAY."
  echo "To look at it, run in another terminal:  scripts/screenshot.sh $DISPLAY shot.png"
fi
if [ -n "$own_display" ] || ! display_has_window_manager; then
  # No window manager: unmanaged windows never wait for one, so hiding a window and closing
  # the program take no time, and Wine draws the windows' frames and captions itself.
  [ -n "$own_display" ] || echo "The display $DISPLAY has no window manager: Wine draws the windows' frames itself."
  unmanaged_windows
else
  managed_windows
fi
register_controls "$TESSARIN_BUILD_DIR/Tessarin"
editor_arguments=()
for arg in "$@"; do
  if linux_file_argument "$arg"; then
    path=$arg
    [[ "$path" == /* ]] || path="$invoked_from/$path"
    path=$(realpath "$path")
    windows_path=$("$WINE" winepath -w "$path" 2>/dev/null | tr -d '\r')
    if [ -z "$windows_path" ]; then
      echo "Cannot open $arg: Wine gives $path no Windows path (is drive Z: mapped to / in $WINEPREFIX?)." >&2
      exit 1
    fi
    arg=$windows_path
  fi
  editor_arguments+=("$arg")
done
# The preview talks to the viewer package that ZERTAVIEWER_ROOT names; unless it names one,
# the editor uses the build's stand-in (build/ZertaViewer) and the stand-in's target runs in
# the prefix beside the editor, ending with Wine's processes. Its log is
# build/ZertaViewer/zvtarget.log; after each preview run it draws the four BG layers into
# build/ZertaViewer/picture/bg0.bmp to bg3.bmp and its composed screen into display.bmp.
if [ -z "${ZERTAVIEWER_ROOT:-}" ]; then
  viewer_package="$TESSARIN_BUILD_DIR/ZertaViewer"
  ZERTAVIEWER_ROOT=$("$WINE" winepath -w "$viewer_package" 2>/dev/null | tr -d '\r')
  export ZERTAVIEWER_ROOT
  "$WINE" "$viewer_package/BIN/zvtarget.exe" --pictures "$ZERTAVIEWER_ROOT\\picture" \
    </dev/null >"$viewer_package/zvtarget.out" 2>&1 &
fi
# The lock is opened after Wine's servers started and is not handed to the editor, so that
# only this script holds it.
exec 9>"$WINEPREFIX/.tessarin-run.lock"
flock -s 9
"$WINE" "$TESSARIN_BUILD_DIR/Tessarin/Tessarin.exe" ${editor_arguments[@]+"${editor_arguments[@]}"} 9>&-
