#!/usr/bin/env bash
# Installs what building and running the programs needs, from Debian's packages only.
# Idempotent: a machine that has everything returns at once.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# What each package serves (README.md, "Set-up", says the same).
PACKAGES=(
  # The build: CMake and Ninja, the cross compilers, Boost's headers, GoogleTest's
  # sources, Python and oggenc for the art, icons and Ogg files the build draws;
  # dpkg-dev unpacks Debian's sources of libogg and libvorbis for Vox.dll.
  cmake ninja-build
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libboost-dev googletest python3 vorbis-tools dpkg-dev
  # Running the programs: 64-bit Wine (32-bit Wine below), a virtual display, a sound
  # server with a null sink, the Japanese locale and the Gothic and Mincho faces.
  wine64 xvfb pulseaudio locales fonts-ipafont-gothic fonts-ipafont-mincho
  # The tests: keys and the mouse (xdotool), screenshots (imagemagick), recording the
  # null sink (pulseaudio-utils), and files from outside that the readers are tried
  # on: WAV (alsa-utils), Ogg (sound-theme-freedesktop), MIDI (planetblupi-music-midi),
  # bitmaps (wx3.2-examples, python3-pygame).
  xdotool imagemagick pulseaudio-utils
  alsa-utils sound-theme-freedesktop planetblupi-music-midi wx3.2-examples python3-pygame
)
# 32-bit Wine runs the PE32 programs themselves, on a kernel that runs 32-bit code;
# elsewhere the tests run the PE32+ build under 64-bit Wine (scripts/common.sh).
if ks_runs_32bit; then
  PACKAGES+=(wine32:i386 libwine:i386)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The Ogg Vorbis decoder of Vox.dll is cross-built from Debian's source packages
# (scripts/debian-source.sh fetches them while configuring). Without any source entry
# of its own, the machine gets one for the mirror and suite it installs from.
update=
if ! apt-cache showsrc libvorbis 2>/dev/null | grep -q '^Package: libvorbis'; then
  src_list=/etc/apt/sources.list.d/kestrova-debian-src.sources
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -vE '^\s*#' | grep -oE 'https?://[^ ]*/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ' || true)
  [ -n "$suite" ] && [ -n "$mirror" ] || { echo "setup: cannot tell the machine's Debian mirror and suite" >&2; exit 1; }
  echo "setup: adding Debian's source packages of $suite ($mirror)"
  {
    echo "Types: deb-src"
    echo "URIs: $mirror"
    echo "Suites: $suite $suite-updates"
    echo "Components: main"
    if [ -f /usr/share/keyrings/debian-archive-keyring.gpg ]; then
      echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    fi
  } > "$src_list"
  update=1
fi

# One update of the package lists serves the source entry and the install.
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  case " ${missing[*]}" in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386 ;;
  esac
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
elif [ -n "$update" ]; then
  apt-get update -q
fi

# Wine reports code page 932 only when the Japanese locale exists on the host.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
