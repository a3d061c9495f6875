#!/usr/bin/env bash
# Writes a picture of a whole X display (the virtual display run.sh started, for example).
# Usage: scripts/screenshot.sh DISPLAY [FILE]   FILE defaults to shot.png.
# Wine's pop-up windows (floating tool windows, tool tips) on a display without a window
# manager read back black from the root window, so there each shown top-level window is taken
# on its own and laid over the picture of the root, bottom-most first. Under a window manager
# the root already shows every window as the user sees it, while the top-level windows are
# the manager's frames, whose own pictures read back black: there the root alone is taken.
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
# A window manager names its check window on the root window, as the conventions ask.
if xprop -root -display "$display" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  cp "$work/root.png" "$file"
  echo "Wrote $file"
  exit 0
fi
# The root's children, top-most first: "0xID ... WxH+X+Y +X+Y".
xwininfo -root -children -display "$display" |
  sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*\)x\([0-9]*\)+-\{0,1\}[0-9]*+-\{0,1\}[0-9]* *+\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\)$/\1 \2 \3 \4 \5/p' |
  tac > "$work/windows"
while read -r id width height x y; do
  if [ "$width" -le 2 ] || [ "$height" -le 2 ]; then continue; fi
  xwininfo -id "$id" -display "$display" | grep -q 'Map State: IsViewable' || continue
  xwd -id "$id" -silent -display "$display" 2>/dev/null | convert xwd:- "$work/window.png" 2>/dev/null || continue
  convert "$work/root.png" "$work/window.png" -geometry "+$x+$y" -composite "$work/root.png"
done < "$work/windows"
cp "$work/root.png" "$file"
echo "Wrote $file"
