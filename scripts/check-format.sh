#!/usr/bin/env bash
# Fails when a C++ source or header of the repository differs from the house format
# (.clang-format, Debian's clang-format) and lists the files that do. Run by test.sh.
# `scripts/check-format.sh --fix` reformats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h'
  else
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
if [ "${1:-}" = "--fix" ]; then
  list_sources | xargs -0 -r -n 20 -P "$(nproc)" "$CLANG_FORMAT" -i --style=file
  exit 0
fi
# clang-format names each file that would change in a "file:line:col: error:" line.
report=$(list_sources | xargs -0 -r -n 20 -P "$(nproc)" "$CLANG_FORMAT" --style=file --dry-run -Werror 2>&1 || true)
unformatted=$(printf '%s\n' "$report" | sed -n 's/^\(.*\.\(cpp\|h\)\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not in the house format (scripts/check-format.sh --fix reformats them):" >&2
  printf '  %s\n' $unformatted >&2
  exit 1
fi
if printf '%s\n' "$report" | grep -q .; then
  printf '%s\n' "$report" >&2
  exit 1
fi
echo "Format check: every C++ file is in the house format."
