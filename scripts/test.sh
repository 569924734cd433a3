#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests under Wine, phase by
# phase; each phase prints its time ("test: phase ..."), the run ends with the
# verdicts of the test cases (<build>/test-results).
# Usage: scripts/test.sh [ctest arguments...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$KS_ROOT/scripts/winenv.sh"

ks_phase set-up "$KS_ROOT/scripts/setup.sh"
arch=$(ks_arch)
dir=$(ks_build_dir "$arch")
echo "test: building for $arch in $dir"
ks_phase "build $arch" ks_configure_and_build "$arch"
if [ "$arch" != i686 ] && [ -z "${KS_SKIP_PE32:-}" ]; then
  # The PE32 programs cannot run here; keep what ships compiling (the programs, the
  # sound library, the sample's generator). The tests' sources are compiled once, in
  # the build above: compiled again here they took half the check's time on two cores.
  echo "test: compiling the PE32 build (this machine cannot run 32-bit code)"
  KS_BUILD_DIR= ks_phase "build i686 (compile check)" ks_configure_and_build i686 \
    -DCMAKE_BUILD_TYPE=CompileCheck -DKS_LINK_TESTS=OFF -DKS_BUILD_TESTS=OFF
fi

# A service the tests need that does not start (Xvfb, PulseAudio, the wineserver)
# ends the run here, named with the end of its log.
trap 'ks_own_envs_stop "$dir"; ks_env_stop "$dir"' EXIT
ks_env_start "$dir" "$arch" || { echo "test: the tests' environment did not start (above); no test was run" >&2; exit 1; }
source "$dir/run/wine.env"
export KS_TEST_RESULTS=$dir/test-results
rm -rf "$KS_TEST_RESULTS"
mkdir -p "$KS_TEST_RESULTS"
cd "$dir"
# A GoogleTest program is one entry (scripts/gtest-run retries its failed cases);
# the end-to-end scripts each have a Wine environment of their own and run side by
# side; a script that fails is run once more (the log keeps both runs).
rc=0
ks_phase "unit tests" ctest -j "$(ks_jobs)" -L unit --output-on-failure "$@" || rc=1
ks_phase "end-to-end" ctest -j "$(ks_jobs)" -LE unit --output-on-failure --repeat until-pass:2 "$@" || rc=1
"$KS_ROOT/scripts/test-summary" "$KS_TEST_RESULTS" || rc=1
exit $rc
