#!/usr/bin/env bash
# Writes a picture of a whole X display (the virtual display run.sh started, for example), as
# the X server shows it: its screen read in one piece (scripts/screen-picture.py says why not
# with a window dump tool).
# Usage: scripts/screenshot.sh DISPLAY [FILE]   FILE defaults to shot.png; a name ending in
# .bmp gets a 24-bit BMP file, any other a PNG file.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 DISPLAY [FILE]   (for example: $0 :90 shot.png)" >&2
  exit 2
fi
display=$1
file=${2:-shot.png}
python3 "$(dirname "$0")/screen-picture.py" "$display" "$file"
echo "Wrote $file"
