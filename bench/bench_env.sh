# Shared by the benchmark scripts that drive the real programs; sourced from the
# source tree's root. Starts the build tree's environment (display, sound server,
# wineserver) and stops it when the script ends; sets dir (the build tree),
# KS_WINTOOL and the end-to-end helpers (tests/e2e/e2e.sh).
source scripts/common.sh
source scripts/winenv.sh
arch=$(ks_arch)
dir=$(ks_build_dir "$arch")
# Wine handles the windows itself (scripts/winenv.sh); KS_WINE_UNMANAGED=0 measures
# with the waits for a window manager that the virtual display does not have.
export KS_WINE_UNMANAGED=${KS_WINE_UNMANAGED:-1}
trap 'xdotool keyup Up z space Down 2>/dev/null || true; ks_env_stop "$dir"' EXIT
ks_env_start "$dir" "$arch" || { echo "bench: the environment did not start (above)" >&2; exit 1; }
source "$dir/run/wine.env"
# KS_BENCH_WINEDEBUG turns Wine's messages on for a profile (for example
# "-all,+d3d_perf"); they go to the program's e2e-stdout.txt.
export WINEDEBUG=${KS_BENCH_WINEDEBUG:-$WINEDEBUG}
source tests/e2e/e2e.sh
export KS_WINTOOL=$dir/tests/e2e/wintool.exe
tool() { "$WINELOADER" "$KS_WINTOOL" "$@" | tr -d '\r'; }
