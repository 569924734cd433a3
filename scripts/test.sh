#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests under Wine.
# Usage: scripts/test.sh [ctest arguments...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$KS_ROOT/scripts/winenv.sh"

"$KS_ROOT/scripts/setup.sh"
arch=$(ks_arch)
dir=$(ks_build_dir "$arch")
echo "test: building for $arch in $dir"
ks_configure_and_build "$arch"
if [ "$arch" != i686 ] && [ -z "${KS_SKIP_PE32:-}" ]; then
  # The PE32 programs cannot run here; keep them compiling.
  echo "test: compiling the PE32 build (this machine cannot run 32-bit code)"
  KS_BUILD_DIR= ks_configure_and_build i686 -DKS_BUILD_TESTS=OFF
fi

ks_env_start "$dir" "$arch"
trap 'ks_env_stop "$dir"' EXIT
source "$dir/run/wine.env"
cd "$dir"
# Under Wine a program now and then loses a window event or a key (README);
# a test that fails is run once more, and the log keeps both runs.
ctest -j "$(ks_jobs)" --timeout 300 --output-on-failure --repeat until-pass:2 "$@"
