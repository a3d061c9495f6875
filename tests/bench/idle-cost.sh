#!/usr/bin/env bash
# Idle cost of the editor: starts the built program on its own virtual display with no
# document, lets it settle, then prints the processor time that the program and its
# wineserver used over SECONDS of idling, as per cent of one core. Run by hand:
#   tests/bench/idle-cost.sh [SECONDS=60] [BUILD_DIR=build]
set -u
seconds=${1:-60}
cd "$(dirname "$0")/../.."
. scripts/env.sh
. scripts/wine-session.sh
build=${2:-$TESSARIN_BUILD_DIR}
prefix=$HOME/.wine-tessarin-idle
trap stop_wine_session EXIT
start_virtual_display
start_wine "$prefix"
unmanaged_windows
"$WINE" "$build/Tessarin/Tessarin.exe" </dev/null >/dev/null 2>&1 &
sleep 12

# The program and the wineserver of this prefix (other prefixes may run their own copies).
program=""
for p in $(pgrep -f 'Tessarin.exe'); do
  tr '\0' '\n' </proc/$p/environ 2>/dev/null | grep -qx "WINEPREFIX=$prefix" &&
    grep -q Tessarin.exe /proc/$p/cmdline && program=$p
done
server=""
id="server-$(printf '%x' "$(stat -c %d "$prefix")")-$(printf '%x' "$(stat -c %i "$prefix")")"
for p in $(pgrep -f wineserver); do
  case "$(readlink /proc/$p/cwd)" in *"$id") server=$p ;; esac
done
if [ -z "$program" ] || [ -z "$server" ]; then
  echo "the program or its wineserver was not found" >&2
  exit 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
a=$(ticks "$program"); b=$(ticks "$server")
sleep "$seconds"
a2=$(ticks "$program"); b2=$(ticks "$server")
hz=$(getconf CLK_TCK)
awk -v a=$((a2 - a)) -v b=$((b2 - b)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "idle over %d s: program %.2f%% of a core, wineserver %.2f%%, together %.2f%%\n",
         s, 100 * a / hz / s, 100 * b / hz / s, 100 * (a + b) / hz / s }'
"$WINE" cmd /c "taskkill /im Tessarin.exe" </dev/null >/dev/null 2>&1 || true
