# The Wine prefixes of the tests; sourced by test.sh and wine-test after wine-session.sh.
#
# Every CTest entry runs in its own prefix, $TESSARIN_TEST_PREFIX/runs/<entry>, so entries
# running at the same time share no registry, clipboard, focus or registered controls. Those
# prefixes are clones of one template, $TESSARIN_TEST_PREFIX/template, which is booted once
# and holds the settings of the virtual display and the registered controls of the build.
# A clone is remade when the template changes (a new Wine, changed controls) and kept
# between runs otherwise.

TESSARIN_TEMPLATE_PREFIX="$TESSARIN_TEST_PREFIX/template"
TESSARIN_RUN_PREFIXES="$TESSARIN_TEST_PREFIX/runs"

# template_stamp PROGRAM_DIR: what the template was made from: the Wine version, Wine's own
# fonts linked into it and the controls registered in it (their paths and contents).
# Raising the first word remakes it.
template_stamp() {
  local dll
  echo "template 2"
  "$WINE" --version
  ls /usr/share/wine/fonts 2>/dev/null
  for dll in "$1"/*.ocx; do
    [ -e "$dll" ] && sha1sum "$dll"
  done
}

# prepare_test_template PROGRAM_DIR: boots the template prefix on first use and registers
# the program folder's controls in it whenever they changed; nothing when it is up to date.
prepare_test_template() {
  local program_dir stamp
  program_dir=$(cd "$1" && pwd) || return 1
  stamp=$(template_stamp "$program_dir")
  mkdir -p "$TESSARIN_TEST_PREFIX"
  (
    flock 9
    if [ "$(cat "$TESSARIN_TEMPLATE_PREFIX/.tessarin-stamp" 2>/dev/null)" = "$stamp" ]; then
      exit 0
    fi
    adopt_single_test_prefix
    rm -f "$TESSARIN_TEMPLATE_PREFIX/.tessarin-stamp"
    trap stop_wine_session EXIT
    start_virtual_display || exit 1
    start_wine "$TESSARIN_TEMPLATE_PREFIX" || exit 1
    unmanaged_windows
    register_controls "$program_dir"
    # The registry reaches its files when the wineserver ends: end it before anything is cloned.
    stop_wine
    echo "$stamp" >"$TESSARIN_TEMPLATE_PREFIX/.tessarin-stamp"
  ) 9>"$TESSARIN_TEST_PREFIX/template.lock"
}

# adopt_single_test_prefix: the tests once ran in one prefix at $TESSARIN_TEST_PREFIX itself;
# such a prefix becomes the template, which saves booting a new one.
adopt_single_test_prefix() {
  local root=$TESSARIN_TEST_PREFIX item
  [ -f "$root/system.reg" ] && [ ! -e "$TESSARIN_TEMPLATE_PREFIX" ] || return 0
  (WINEPREFIX=$root stop_wine)
  mkdir -p "$TESSARIN_TEMPLATE_PREFIX"
  for item in drive_c dosdevices system.reg user.reg userdef.reg .update-timestamp; do
    [ -e "$root/$item" ] || [ -L "$root/$item" ] || continue
    mv "$root/$item" "$TESSARIN_TEMPLATE_PREFIX/"
  done
}

# clone_test_prefix ENTRY: the prefix of the CTest entry, remade from the template when the
# template changed since it was made. Prints its path.
# Program files (.dll, .exe, ...) are hard links to the template's: Wine only reads them.
# Everything else (the registry, .ini files, the user folders) is a copy of its own, since
# Wine rewrites such files in place.
clone_test_prefix() {
  local prefix="$TESSARIN_RUN_PREFIXES/$1" fresh
  if [ ! -f "$TESSARIN_TEMPLATE_PREFIX/.tessarin-stamp" ]; then
    echo "No template prefix at $TESSARIN_TEMPLATE_PREFIX: ./test.sh makes it." >&2
    return 1
  fi
  if ! cmp -s "$TESSARIN_TEMPLATE_PREFIX/.tessarin-stamp" "$prefix/.tessarin-stamp"; then
    mkdir -p "$TESSARIN_RUN_PREFIXES"
    fresh="$prefix.new"
    rm -rf "$fresh"
    cp -a --link "$TESSARIN_TEMPLATE_PREFIX" "$fresh" || return 1
    find "$fresh" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.nls' -o -iname '*.drv' \
      -o -iname '*.sys' -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.tlb' \
      -o -iname '*.ds' -o -iname '*.ax' -o -iname '*.com' -o -iname '*.msstyles' \) \
      -exec sh -c 'for f; do cp -p --reflink=auto "$f" "$f.copy" && mv -f "$f.copy" "$f" || exit 1; done' \
      sh {} + || return 1
    rm -rf "$prefix"
    mv "$fresh" "$prefix"
  fi
  echo "$prefix"
}

# The servers of the entries a test.sh run started, recorded so that they can be ended when
# the run is stopped before the entries end them themselves.

# record_entry_servers ENTRY PREFIX XVFB_PID: notes the entry's servers in the run's folder.
record_entry_servers() {
  [ -n "${TESSARIN_TEST_SESSION:-}" ] && [ -d "$TESSARIN_TEST_SESSION" ] || return 0
  printf '%s\n%s\n' "$2" "$3" >"$TESSARIN_TEST_SESSION/$1"
}

forget_entry_servers() {
  [ -n "${TESSARIN_TEST_SESSION:-}" ] && rm -f "$TESSARIN_TEST_SESSION/$1"
  return 0
}

# stop_recorded_servers: ends the wineserver and the Xvfb of every entry still noted.
stop_recorded_servers() {
  local record prefix pid
  [ -n "${TESSARIN_TEST_SESSION:-}" ] && [ -d "$TESSARIN_TEST_SESSION" ] || return 0
  for record in "$TESSARIN_TEST_SESSION"/*; do
    [ -f "$record" ] || continue
    { read -r prefix; read -r pid; } <"$record"
    (WINEPREFIX=$prefix stop_wine)
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "Xvfb" ]; then
      kill "$pid" 2>/dev/null || true
    fi
    rm -f "$record"
  done
  rmdir "$TESSARIN_TEST_SESSION" 2>/dev/null || true
}
