#!/usr/bin/env bash
# Fetches Debian source packages (with Debian's patches applied) into a folder, once:
# each package ends up in <folder>/<package>, and a package already there is kept, so
# a second configure neither downloads nor touches it. Needs the deb-src entry that
# scripts/setup.sh adds. Called while configuring (cmake/DebianVorbis.cmake).
# Usage: scripts/debian-source.sh <folder> <package>...
set -euo pipefail
dest=$1; shift
mkdir -p "$dest"
for pkg in "$@"; do
  [ -f "$dest/$pkg/.fetched" ] && continue
  work=$(mktemp -d "$dest/.fetch-$pkg.XXXXXX")
  if ! (cd "$work" && apt-get source -q "$pkg" >fetch.log 2>&1); then
    cat "$work/fetch.log" >&2
    echo "debian-source: cannot fetch the source package $pkg (run scripts/setup.sh first)" >&2
    rm -rf "$work"
    exit 1
  fi
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n 1)
  [ -n "$tree" ] || { echo "debian-source: $pkg unpacked to no folder" >&2; rm -rf "$work"; exit 1; }
  rm -rf "${dest:?}/$pkg"
  mv "$tree" "$dest/$pkg"
  ls "$work"/*.dsc | xargs -n 1 basename > "$dest/$pkg/.fetched"
  rm -rf "$work"
  echo "debian-source: $pkg from $(cat "$dest/$pkg/.fetched")"
done
