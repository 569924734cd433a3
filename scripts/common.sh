# Shared settings of the project's scripts; sourced, never run.
KS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The programs are PE32. A machine whose kernel cannot execute 32-bit code (no
# compatibility mode) cannot run 32-bit Wine at all; there the same sources are
# built as PE32+ and run under 64-bit Wine, and the PE32 build is still compiled.
ks_arch() {
  if [ -n "${KS_ARCH:-}" ]; then echo "$KS_ARCH"; return; fi
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo i686; else echo x86_64; fi
}

# Parallel jobs of builds and test runs (KS_JOBS sets it on a shared machine).
ks_jobs() { echo "${KS_JOBS:-$(nproc)}"; }

ks_build_dir() { echo "${KS_BUILD_DIR:-$KS_ROOT/build/$1}"; }

ks_configure_and_build() {  # arch [extra cmake args...]
  local arch=$1; shift
  local dir; dir=$(ks_build_dir "$arch")
  # Configured on every build: folders that appear (a new library or test folder)
  # are picked up without a clean build.
  # ccache, where the machine has it, shares compiled objects between checkouts.
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=$KS_ROOT CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$KS_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$KS_ROOT/cmake/toolchain-mingw-$arch.cmake" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(ks_jobs)"
}
