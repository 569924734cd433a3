# Shared settings of the project's scripts; sourced, never run.
KS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The programs are PE32. A machine whose kernel cannot execute 32-bit code (no
# compatibility mode) cannot run 32-bit Wine at all; there the same sources are
# built as PE32+ and run under 64-bit Wine, and the PE32 build is still compiled.
ks_arch() {
  if [ -n "${KS_ARCH:-}" ]; then echo "$KS_ARCH"; return; fi
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo i686; else echo x86_64; fi
}

# Whether the kernel runs 32-bit x86 code: a 93-byte i386 program that only exits
# (ELF header, one loadable segment, then mov eax,1; xor ebx,ebx; int 0x80).
ks_runs_32bit() {
  local probe rc
  probe=$(mktemp) || return 1
  printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' > "$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null
  rc=$?
  rm -f "$probe"
  return $rc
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
    # Sources are compiled with a precompiled header: ccache caches them only so.
    export CCACHE_SLOPPINESS=pch_defines,time_macros
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$KS_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$KS_ROOT/cmake/toolchain-mingw-$arch.cmake" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(ks_jobs)"
}

# ks_phase NAME COMMAND [ARGS...]: runs one phase of a run and prints its wall time,
# the processor time of the processes it waited for (Wine's own server and desktop
# processes are not among them) and the machine's load at its end.
ks_phase() {
  local name=$1; shift
  local start cpu0 rc=0
  start=$(date +%s.%N)
  cpu0=$(ks_children_cpu)
  "$@" || rc=$?
  awk -v n="$name" -v s="$start" -v e="$(date +%s.%N)" -v c0="$cpu0" -v c1="$(ks_children_cpu)" \
    -v l="$(cut -d' ' -f1-3 /proc/loadavg)" -v rc=$rc \
    'BEGIN { printf "test: phase %s: %.0f s, CPU %.0f s, load %s%s\n", n, e - s, c1 - c0, l, (rc ? " (failed)" : "") }'
  return $rc
}

# The user and system time of the script's waited-for children, in seconds.
ks_children_cpu() {
  local stat; stat=$(cat "/proc/$$/stat")
  stat=${stat##*) }
  # After the name: fields 3.. ; cutime and cstime are fields 16 and 17.
  awk -v t="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / t }' <<<"$stat"
}
