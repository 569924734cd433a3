#!/usr/bin/env bash
# Installs what building and running the programs needs, from Debian's packages only.
# Idempotent: a machine that has everything returns at once.
set -euo pipefail

PACKAGES=(
  cmake ninja-build
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386 libwine:i386
  xvfb xdotool x11-apps imagemagick pulseaudio pulseaudio-utils
  locales fonts-ipafont-gothic fonts-ipafont-mincho
  libboost-dev googletest vorbis-tools python3
  alsa-utils planetblupi-music-midi dpkg-dev sound-theme-freedesktop wx3.2-examples python3-pygame
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine reports code page 932 only when the Japanese locale exists on the host.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# The Ogg Vorbis decoder of Vox.dll is cross-built from Debian's source packages
# (scripts/debian-source.sh fetches them while configuring). Without any source entry
# of its own, the machine gets one for the mirror and suite it installs from.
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
  apt-get update -q
fi
