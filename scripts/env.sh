# Shared settings of the build and run scripts; sourced, not run.
TESSARIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")/.." && pwd)
TESSARIN_BUILD_DIR=${TESSARIN_BUILD_DIR:-$TESSARIN_ROOT/build}
# The editor and the tests use separate Wine prefixes, so a test run never disturbs a running editor.
TESSARIN_RUN_PREFIX=${TESSARIN_RUN_PREFIX:-$HOME/.wine-tessarin}
TESSARIN_TEST_PREFIX=${TESSARIN_TEST_PREFIX:-$HOME/.wine-tessarin-test}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts: the program needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export TESSARIN_ROOT TESSARIN_BUILD_DIR WINE WINESERVER
