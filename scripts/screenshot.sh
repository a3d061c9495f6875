#!/usr/bin/env bash
# Writes a picture of a whole X display (the virtual display run.sh started, for example).
# Usage: scripts/screenshot.sh DISPLAY [FILE]   FILE defaults to shot.png.
# Wine's windows (the main window, dialogs, menus, floating tool windows, tool tips) may read
# back black from the root window, while each reads back whole from itself. So the picture is
# the root's with every shown program window laid over it, bottom-most first, each taken on its
# own. Without a window manager those are the root's children. Under a window manager the
# root's children are the manager's frames, which read back black inside just as the root does:
# there the root gives the frames and their title bars, and over them go the windows the
# manager placed in them (those it marks with WM_STATE) and the windows it leaves alone (menus,
# tool tips: override-redirect).
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 DISPLAY [FILE]   (for example: $0 :90 shot.png)" >&2
  exit 2
fi
display=$1
file=${2:-shot.png}
for tool in xwd xwininfo xprop convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing (Debian packages x11-apps, x11-utils, imagemagick)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xwd -root -silent -display "$display" | convert xwd:- "$work/root.png"

# windows ARGS...: the windows xwininfo ARGS lists, in its order, as "0xID W H X Y" (X and Y
# from the root's corner); from lines "0xID ... WxH+X+Y +X+Y".
windows() {
  xwininfo "$@" -display "$display" |
    sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*\)x\([0-9]*\)+-\{0,1\}[0-9]*+-\{0,1\}[0-9]* *+\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\)$/\1 \2 \3 \4 \5/p'
}
# lay ID X Y: the window's own picture laid over the picture at X, Y.
lay() {
  xwd -id "$1" -silent -display "$display" 2>/dev/null | convert xwd:- "$work/window.png" 2>/dev/null || return 0
  convert "$work/root.png" "$work/window.png" -geometry "+$2+$3" -composite "$work/root.png"
}
# A window manager names its check window on the root window, as the conventions ask.
managed=""
if xprop -root -display "$display" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  managed=1
fi
# The root's children, bottom-most first.
windows -root -children | tac > "$work/top-level"
while read -r id width height x y; do
  if [ "$width" -le 2 ] || [ "$height" -le 2 ]; then continue; fi
  xwininfo -id "$id" -display "$display" > "$work/info" 2>/dev/null || continue
  grep -q 'Map State: IsViewable' "$work/info" || continue
  if [ -z "$managed" ] || grep -q 'Override Redirect State: yes' "$work/info"; then
    lay "$id" "$x" "$y"
    continue
  fi
  # A manager's frame: the program's windows inside it.
  windows -id "$id" -tree > "$work/inside"
  while read -r inner inner_width inner_height inner_x inner_y; do
    if [ "$inner_width" -le 2 ] || [ "$inner_height" -le 2 ]; then continue; fi
    xprop -id "$inner" -display "$display" WM_STATE 2>/dev/null | grep -q 'window state' || continue
    xwininfo -id "$inner" -display "$display" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    lay "$inner" "$inner_x" "$inner_y"
  done < "$work/inside"
done < "$work/top-level"
cp "$work/root.png" "$file"
echo "Wrote $file"
