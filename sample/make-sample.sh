#!/usr/bin/env bash
# Makes the sample project folder that scripts/run.sh plays: the folders a project
# has, the standard art, and the project's files written by MakeSample.exe (the
# project's own writers, run under Wine in the build tree's environment).
# Usage: make-sample.sh OUTPUT_FOLDER [ART_FOLDER] [MAKESAMPLE_EXE]
# ART_FOLDER is where the build drew the standard art (<build>/art); its bmp\ and
# e_bmp\ trees are copied into the sample when they exist. MAKESAMPLE_EXE defaults
# to <build>/sample/MakeSample.exe, the build being KS_BUILD or the art folder's
# parent; the build tree's environment must have been started (scripts/winenv.sh).
# KS_SAMPLE_DIRECT3D (0, 1 or 2), when set, replaces the drawing choice of the
# sample's System.ini (Direct3D, 1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: make-sample.sh OUTPUT_FOLDER [ART_FOLDER] [MAKESAMPLE_EXE]}
art=${2:-}
exe=${3:-}
if [ -z "$exe" ]; then
  if [ -n "${KS_BUILD:-}" ]; then build=$KS_BUILD
  elif [ -n "$art" ]; then build=$(cd "$art/.." && pwd)
  else echo "make-sample.sh: no build tree (give MAKESAMPLE_EXE, ART_FOLDER or KS_BUILD)" >&2; exit 2
  fi
  exe=$build/sample/MakeSample.exe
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
# The program writes into its current folder, so no path needs converting.
args=()
[ -n "${KS_SAMPLE_DIRECT3D:-}" ] && args=(--direct3d "$KS_SAMPLE_DIRECT3D")
(cd "$out" && "$root/scripts/wine-run" "$exe" "${args[@]}")
