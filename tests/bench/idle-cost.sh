#!/usr/bin/env bash
# Idle cost of the editor, paired with the minimal window program of the same build: each
# program is started with no document on a virtual display of its own prefix, the script
# waits for its visible main window, places the pointer, lets it settle, then samples the
# processor time that the program and the prefix's wineserver use over SECONDS of idling
# (user and system time from /proc/<pid>/stat), printed as per cent of one core. The editor
# rests twice: with the pointer outside its windows, and with the pointer resting on the
# first button of its tool bar (shown with its tip). Run by hand:
#   tests/bench/idle-cost.sh [SECONDS=60] [BUILD_DIR=build]
set -u
seconds=${1:-60}
cd "$(dirname "$0")/../.."
. scripts/env.sh
. scripts/wine-session.sh
build=${2:-$TESSARIN_BUILD_DIR}
prefix=$HOME/.wine-tessarin-idle
settle=5
trap stop_wine_session EXIT
start_virtual_display
start_wine "$prefix"
unmanaged_windows
register_controls "$build/Tessarin"

# The wineserver of this prefix (other prefixes run their own copies).
server=""
id="server-$(printf '%x' "$(stat -c %d "$prefix")")-$(printf '%x' "$(stat -c %i "$prefix")")"
for p in $(pgrep wineserver); do
  case "$(readlink /proc/$p/cwd)" in *"$id") server=$p ;; esac
done
if [ -z "$server" ]; then
  echo "the wineserver of $prefix was not found" >&2
  exit 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# measure LABEL EXE TITLE [POINTER]: starts EXE, waits for a visible window named TITLE,
# puts the pointer outside it (or, with POINTER "toolbar", on the first tool-bar button),
# settles, samples, closes the program and prints one line.
measure() {
  local label=$1 exe=$2 title=$3 pointer=${4:-outside} program="" p window
  "$WINE" "$exe" </dev/null >/dev/null 2>&1 &
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name "^$title" >/dev/null 2>&1 && break
    sleep 0.1
  done
  for p in $(pgrep -f "$(basename "$exe")"); do
    tr '\0' '\n' </proc/$p/environ 2>/dev/null | grep -qx "WINEPREFIX=$prefix" &&
      grep -q "$(basename "$exe")" /proc/$p/cmdline && program=$p
  done
  if [ -z "$program" ]; then
    echo "$label: the program was not found" >&2
    return 1
  fi
  window=$(xdotool search --onlyvisible --name "^$title" | head -n 1)
  if [ "$pointer" = toolbar ]; then
    # The first button lies below the caption and the menu bar, at the bar's left end.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 16)) $((Y + 62))
  else
    xdotool mousemove 1279 1023
  fi
  sleep "$settle"
  local a b a2 b2
  a=$(ticks "$program")
  b=$(ticks "$server")
  sleep "$seconds"
  a2=$(ticks "$program")
  b2=$(ticks "$server")
  # The program's own start-up time shows that the right process was sampled.
  awk -v l="$label" -v a=$((a2 - a)) -v b=$((b2 - b)) -v hz="$hz" -v s="$seconds" -v up="$a" 'BEGIN {
    printf "%-18s idle over %d s: program %.2f%% of a core, wineserver %.2f%%, together %.2f%%" \
           " (the program used %.2f s before)\n",
           l, s, 100 * a / hz / s, 100 * b / hz / s, 100 * (a + b) / hz / s, up / hz }'
  # taskkill without /f asks the program's windows to close.
  "$WINE" taskkill /im "$(basename "$exe")" </dev/null >/dev/null 2>&1 || true
  for _ in $(seq 1 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill "$program" 2>/dev/null || true
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "Tessarin" "$build/Tessarin/Tessarin.exe" "Tessarin"
measure "Tessarin, tool bar" "$build/Tessarin/Tessarin.exe" "Tessarin" toolbar
measure "minimal window" "$build/tests/minimal_window.exe" "Minimal"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
