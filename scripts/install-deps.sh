#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the editor need
# and this machine lacks. Safe to run again: it does nothing when all is there.
set -euo pipefail

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 wine64-tools libwine-dev
  xvfb xauth x11-utils libx11-6 openbox
  googletest python3 locales clang-format
  fonts-wine fonts-ipafont-gothic
  tango-icon-theme
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine's own fonts (package fonts-wine, linked into each prefix by wine-session.sh) give the
# symbols of the caption buttons and the system's small and fixed fonts; without them a
# caption shows the letters "0 1 r".
# The tool bars' pictures are made at build time from the public-domain icons of
# tango-icon-theme (see res/ToolBarIcons.txt).
# The tests of what a window manager changes run under openbox on their virtual display
# (TESSARIN_WINDOW_MANAGER, see scripts/wine-test).
# The Japanese run needs a Japanese font that also has Latin letters, as a Japanese system
# has: without one Wine may fall back on a font of Chinese and Japanese signs only (one that
# other packages bring along) and draw every Latin caption as empty boxes.
# The Japanese user interface is tested under a Japanese locale, which gives Wine's
# programs the code page 932 the program's Japanese texts are written in.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "Generating the ja_JP.UTF-8 locale"
  $sudo sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
