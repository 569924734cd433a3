#!/usr/bin/env bash
# Makes the sample project folder that scripts/run.sh plays: the folders a project
# has, the standard art, and the project's files written by MakeSample.exe (the
# project's own writers, run under Wine in the build tree's environment).
# Usage: make-sample.sh OUTPUT_FOLDER [ART_FOLDER] [MAKESAMPLE_EXE]
# ART_FOLDER is where the build drew the standard art (<build>/art); its bmp\ and
# e_bmp\ trees are copied into the sample when they exist. MAKESAMPLE_EXE defaults
# to <build>/sample/MakeSample.exe, the build being the art folder's parent when
# that holds the program, else KS_BUILD; the build tree's environment must have
# been started (scripts/winenv.sh).
# KS_SAMPLE_DIRECT3D (0, 1 or 2) is the drawing choice written to the sample's
# System.ini; unless told otherwise the folder keeps the sample's own, Direct3D (1,
# what MakeSample.exe writes by itself). The end-to-end tests write a System.ini of
# their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: make-sample.sh OUTPUT_FOLDER [ART_FOLDER] [MAKESAMPLE_EXE]}
art=${2:-}
exe=${3:-}
if [ -z "$exe" ]; then
  if [ -n "$art" ] && [ -f "$art/../sample/MakeSample.exe" ]; then exe=$art/../sample/MakeSample.exe
  elif [ -n "${KS_BUILD:-}" ]; then exe=$KS_BUILD/sample/MakeSample.exe
  else echo "make-sample.sh: no MakeSample.exe (give MAKESAMPLE_EXE, ART_FOLDER or KS_BUILD)" >&2; exit 2
  fi
fi
[ -f "$exe" ] || { echo "make-sample.sh: $exe is missing (build first)" >&2; exit 2; }
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")

mkdir -p "$out"/{data,default,bmp,wave,bgm,user_data}
if [ -n "$art" ]; then
  for tree in bmp e_bmp; do
    if [ -d "$art/$tree" ]; then
      mkdir -p "$out/$tree"
      cp -R "$art/$tree/." "$out/$tree/"
    fi
  done
fi
# The menus' music, encoded by the build beside the program.
music=$(dirname "$exe")/bgm/Menu.ogg
if [ -f "$music" ]; then cp "$music" "$out/bgm/"; fi
# The program writes into its current folder, so no path needs converting.
(cd "$out" && "$root/scripts/wine-run" "$exe" --direct3d "${KS_SAMPLE_DIRECT3D:-1}")
