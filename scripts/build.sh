#!/usr/bin/env bash
# Configures (once) and builds the program, the controls and the tests, or only the targets
# named as arguments (./run.sh names "editor": the program and what it needs, no test).
# TESSARIN_BUILD_JOBS sets the number of parallel compiles (default: one per core).
set -euo pipefail
. "$(dirname "$0")/env.sh"
if [ ! -f "$TESSARIN_BUILD_DIR/build.ninja" ]; then
  cmake -S "$TESSARIN_ROOT" -B "$TESSARIN_BUILD_DIR" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TESSARIN_ROOT/cmake/toolchain-mingw64.cmake" >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$TESSARIN_BUILD_DIR" -j "${TESSARIN_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
