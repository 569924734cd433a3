# Starts and stops the run-time environment of one build tree: a virtual display,
# a private PulseAudio server with a null sink, the Wine prefix and a kept-up
# wineserver. Sourced by the other scripts; needs common.sh first.
#
# Each environment is its own, so two build trees on one machine do not collide: the
# display number is picked free by Xvfb, PulseAudio gets its own runtime folder and
# each tree has its own prefix (and so its own wineserver). The prefix, the logs and
# the settings live under <build>/run. What has a socket lives under a short folder
# of the environment's own under /tmp (below), wherever the build tree is.
# A test may have an environment of its own beside the build tree's (scripts/own-env):
# the same under <build>/own/<name>, its prefix a copy of the build tree's.

ks_wine_loader() {
  if [ "$1" = i686 ]; then echo /usr/lib/wine/wine; else echo /usr/lib/wine/wine64; fi
}
ks_wine_server() {
  if [ "$1" = i686 ]; then echo /usr/lib/wine/wineserver32; else echo /usr/lib/wine/wineserver64; fi
}

# The short folder of an environment. A Unix socket's path holds at most 107 bytes,
# and a build tree may lie deep (a clone under a cache folder of the home): PulseAudio's
# socket under <build>/own/<name>/run did not fit, and PulseAudio refused to start.
# So everything with a socket lives in a folder made for the environment under /tmp:
# PulseAudio's runtime folder (its socket and pid file), and the wineserver's folder,
# which Debian's Wine keeps under TMPDIR (its name recorded in the prefix); TMPDIR of
# the environment is this folder, so the temporary files of the tests go there too.
# The folder is recorded in run/runtime and goes when the environment stops.
ks_make_runtime() {  # run_dir -> prints the folder
  local rt
  rt=$(mktemp -d /tmp/ks.XXXXXX) || return 1
  echo "$rt" > "$1/runtime"
  mkdir -m 700 "$rt/pulse" || return 1
  echo "$rt"
}

# The short folder recorded for an environment, when it is one that ks_make_runtime
# made (the record is read before a folder is removed).
ks_runtime_of() {  # home
  local rt
  rt=$(cat "$1/run/runtime" 2>/dev/null) || return 1
  case $rt in
    /tmp/ks.??????) [ -d "$rt" ] && echo "$rt" ;;
    *) return 1 ;;
  esac
}

ks_env_write() {  # build_dir arch display home runtime
  local dir=$1 arch=$2 disp=$3 home=$4 run=$4/run rt=$5
  cat > "$run/wine.env" <<ENV
export WINEPREFIX='$home/wineprefix'
export WINEARCH='$([ "$arch" = i686 ] && echo win32 || echo win64)'
export WINELOADER='$(ks_wine_loader "$arch")'
export WINESERVER='$(ks_wine_server "$arch")'
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export DISPLAY=':$disp'
export TMPDIR='$rt'
export PULSE_RUNTIME_PATH='$rt/pulse'
export PULSE_STATE_PATH='$run/pulse'
export PULSE_SERVER='unix:$rt/pulse/native'
export KS_ARCH='$arch'
export KS_BUILD='$dir'
export KS_ENV_HOME='$home'
export KS_ENV_RUNTIME='$rt'
ENV
}

# A service of the environment that did not start ends the environment's start with
# the reason and the last lines of its logs: without the display, the sound or Wine
# every test would fail (twice), each for the same reason.
ks_service_failed() {  # what_failed [log...]
  local log
  echo "winenv: $1" >&2
  shift
  for log in "$@"; do
    [ -s "$log" ] || continue
    echo "winenv: the last lines of $log:" >&2
    tail -n 15 "$log" | sed 's/^/  /' >&2
  done
  return 1
}

# Waits for a file to appear while the process that makes it lives, at most a minute.
ks_wait_for() {  # test_flag path pid
  local n=600
  while ! [ "$1" "$2" ] && kill -0 "$3" 2>/dev/null && [ $n -gt 0 ]; do
    sleep 0.1
    n=$((n - 1))
  done
  [ "$1" "$2" ]
}

ks_start_display() {  # run_dir -> prints display number
  local run=$1 fdfile=$1/display pid
  rm -f "$fdfile" "$run/xvfb.log"
  command -v Xvfb >/dev/null || { ks_service_failed "Xvfb did not start: no Xvfb program on the search path (scripts/setup.sh installs xvfb)"; return 1; }
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$fdfile" >"$run/xvfb.log" 2>&1 &
  pid=$!
  echo $pid > "$run/xvfb.pid"
  if ! ks_wait_for -s "$fdfile" $pid; then
    if kill -0 $pid 2>/dev/null; then
      ks_service_failed "Xvfb did not start: no display within a minute" "$run/xvfb.log"
    else
      ks_service_failed "Xvfb did not start: it ended at once" "$run/xvfb.log"
    fi
    return 1
  fi
  tr -d '\n' < "$fdfile"
}

# pulseaudio -D returns once the daemon has loaded its modules, or with a failure.
ks_start_pulse() {  # run_dir (PULSE_RUNTIME_PATH set)
  local run=$1 socket=$PULSE_RUNTIME_PATH/native rc
  mkdir -p "$run/pulse"
  chmod 700 "$run/pulse"
  rm -f "$run/pulse.log" "$run/pulse.out"
  command -v pulseaudio >/dev/null ||
    { ks_service_failed "PulseAudio did not start: no pulseaudio program on the search path (scripts/setup.sh installs pulseaudio)"; return 1; }
  HOME=$run/pulse pulseaudio -D --exit-idle-time=-1 --system=false --disallow-exit -n \
    --load="module-null-sink sink_name=null" \
    --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
    --log-target=file:"$run/pulse.log" >"$run/pulse.out" 2>&1
  rc=$?
  [ $rc -eq 0 ] || { ks_service_failed "PulseAudio did not start: pulseaudio ended with $rc" "$run/pulse.out" "$run/pulse.log"; return 1; }
  local n=100
  until [ -S "$socket" ] || [ $n -eq 0 ]; do sleep 0.1; n=$((n - 1)); done
  [ -S "$socket" ] || { ks_service_failed "PulseAudio did not start: no socket $socket" "$run/pulse.out" "$run/pulse.log"; return 1; }
}

ks_stop_pulse() {  # run_dir (the environment's variables set)
  local pid
  pid=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null) || pid=
  HOME=$1/pulse pulseaudio --kill 2>/dev/null || true
  [ -z "$pid" ] || ks_wait_end "$pid"
}

# A stopped service is waited for (five seconds at most), so that what it holds (a
# display number, its folder) is free when the environment's stop returns.
ks_wait_end() {  # pid
  local n=50
  while kill -0 "$1" 2>/dev/null && [ $n -gt 0 ]; do sleep 0.1; n=$((n - 1)); done
  return 0
}
ks_end_process() {  # pid
  kill "$1" 2>/dev/null && ks_wait_end "$1"
  return 0
}

# Makes the prefix once: a fresh 32- or 64-bit prefix, the Japanese Gothic faces
# registered for the names the data uses, no crash dialog (a program that crashes
# outside a test's own handling prints Wine's backtrace and ends, instead of waiting
# under a dialog nobody closes) and windows that Wine handles itself (below).
# (.ks-ready holds the version of these settings; a prefix of older ones is made again.)
KS_PREFIX_VERSION=3
ks_make_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && [ "$(cat "$WINEPREFIX/.ks-ready" 2>/dev/null)" = "$KS_PREFIX_VERSION" ] && return 0
  rm -rf "$WINEPREFIX"
  "$WINELOADER" wineboot -i >"$KS_ENV_HOME/run/wineboot.log" 2>&1
  "$WINESERVER" -w
  [ -f "$WINEPREFIX/system.reg" ] ||
    { ks_service_failed "the Wine prefix was not made: wineboot left no $WINEPREFIX/system.reg" "$KS_ENV_HOME/run/wineboot.log"; return 1; }
  local reg=$KS_ENV_HOME/run/settings.reg
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ ゴシック"="IPAGothic"' '"ＭＳ Ｐゴシック"="IPAPGothic"' \
    '"MS Gothic"="IPAGothic"' '"MS PGothic"="IPAPGothic"' \
    '"ＭＳ 明朝"="IPAMincho"' '"ＭＳ Ｐ明朝"="IPAPMincho"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' \
    | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
  "$WINELOADER" regedit /S "$(basename "$reg")" 2>/dev/null || (cd "$KS_ENV_HOME/run" && "$WINELOADER" regedit /S settings.reg)
  "$WINESERVER" -w
  echo "$KS_PREFIX_VERSION" > "$WINEPREFIX/.ks-ready"
}

# Who handles the windows, set at every start of an environment. The virtual display
# has no window manager, and a window that Wine leaves to one makes every hide wait
# 2 s for the manager's answer (a palette switch of the Editor took 4 to 9 s,
# opening a stage 11 s). So by default (KS_WINE_UNMANAGED=1) the prefix keeps its
# X11 driver's "Managed"="N": Wine places, frames and activates the windows itself,
# as Windows does; the test programs and the benchmarks run so. Keys and focus from
# the X server (xdotool) need Wine's managed windows: KS_WINE_UNMANAGED=0 takes the
# setting out (scripts/own-env --managed, for the end-to-end scripts). The prefix's
# server is down here, so its registry file is edited directly.
ks_window_handling() {
  local reg=$WINEPREFIX/user.reg
  if [ "${KS_WINE_UNMANAGED:-1}" = 0 ]; then
    sed -i '/^"Managed"="N"$/d' "$reg"
  elif ! grep -q '^"Managed"="N"$' "$reg"; then
    "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    "$WINESERVER" -w
  fi
}

# A copy of a ready prefix, made in a fraction of a second: Wine's own programs and
# libraries (nearly all of its 700 MB), which nothing writes, are hard links; the
# registry and every other file are real copies. The record of the first prefix's
# server folder is left out, so that the copy gets a server of its own.
ks_copy_prefix() {  # from to
  local from=$1 to=$2
  rm -rf "$to"
  cp -al "$from" "$to"
  rm -f "$to/wineserver"
  (cd "$from" && find . -type f ! -name wineserver ! -iregex '.*\.\(dll\|exe\|nls\|sys\|drv\|ocx\|cpl\|acm\|tlb\|ds\)' -print0 |
    xargs -0 -r cp -p --parents --remove-destination -t "$to")
}

# Starts the environment whole, or stops what it started and fails with the reason.
ks_env_start() {  # build_dir arch [home: where run/ and the prefix live; the build_dir]
  local dir=$1 arch=$2 home=${3:-$1}
  local run=$home/run rt
  ks_env_stop "$home" 2>/dev/null || true
  mkdir -p "$run"
  rt=$(ks_make_runtime "$run") || { ks_service_failed "the environment's folder under /tmp could not be made"; return 1; }
  ks_env_start_services "$dir" "$arch" "$home" "$rt" && return 0
  ks_env_stop "$home"
  return 1
}

ks_env_start_services() {  # build_dir arch home runtime
  local dir=$1 arch=$2 home=$3 rt=$4 run=$3/run disp
  disp=$(ks_start_display "$run") || return 1
  ks_env_write "$dir" "$arch" "$disp" "$home" "$rt"
  # shellcheck disable=SC1091
  source "$run/wine.env"
  ks_start_pulse "$run" || return 1
  if [ "$home" != "$dir" ] && [ "$(cat "$dir/wineprefix/.ks-ready" 2>/dev/null)" = "$KS_PREFIX_VERSION" ]; then
    ks_copy_prefix "$dir/wineprefix" "$WINEPREFIX"
  fi
  (cd "$run" && ks_make_prefix) || return 1
  (cd "$run" && ks_window_handling) || { ks_service_failed "the window settings of the Wine prefix could not be made"; return 1; }
  "$WINESERVER" -p >"$run/wineserver.log" 2>&1 ||
    { ks_service_failed "the wineserver did not start: $WINESERVER -p ended with $?" "$run/wineserver.log"; return 1; }
  # The first process of a wineserver session starts Wine's own background
  # processes, which inherit its output and live as long as the server: start
  # them here, detached, so a test's output pipe closes when the test ends.
  (cd "$run" && "$WINELOADER" cmd /c exit </dev/null >"$run/wine-start.log" 2>&1) ||
    { ks_service_failed "the wineserver did not start: Wine could not run cmd /c exit" "$run/wine-start.log" "$run/wineserver.log"; return 1; }
  ks_hold_desktop "$dir" "$run"
}

# The desktop process (explorer.exe) is started by the first process that needs a
# desktop and inherits its output; it ends a few seconds after the last program that
# uses the desktop. Started from a test, it would keep that test's output pipe open
# while other tests have windows. A detached helper starts it here and keeps it for
# the whole session (when the build has the helper).
ks_hold_desktop() {  # build_dir run_dir
  local run=$2 tool=$1/tests/e2e/wintool.exe
  [ -f "$tool" ] || return 0
  rm -f "$run/desktop.ready"
  (cd "$run" && exec "$WINELOADER" "$tool" hold desktop.ready </dev/null >/dev/null 2>&1 &)
  for _ in $(seq 100); do
    [ -f "$run/desktop.ready" ] && return 0
    sleep 0.1
  done
  echo "winenv: the desktop helper did not start" >&2
}

# Never fails, also under errexit (it runs in the scripts' exit traps, also for an
# environment stopped before).
ks_env_stop() {  # home (the build_dir, or an own environment's folder)
  local run=$1/run rt
  if [ -f "$run/wine.env" ]; then
    (
      unset KS_ENV_RUNTIME
      # shellcheck disable=SC1091
      source "$run/wine.env"
      # An environment whose short folder is gone has no server left (their sockets
      # were there); a stop would only make the folder again (pulseaudio --kill does).
      if [ -z "${KS_ENV_RUNTIME:-}" ] || [ -d "$KS_ENV_RUNTIME" ]; then
        "$WINESERVER" -k 2>/dev/null || true
        ks_stop_pulse "$run"
      fi
    ) || true
  fi
  [ -f "$run/xvfb.pid" ] && ks_end_process "$(cat "$run/xvfb.pid")"
  rt=$(ks_runtime_of "$1") && rm -rf "$rt"
  rm -f "$run/xvfb.pid" "$run/runtime"
  return 0
}

# Stops the own environments a test left running (one ended by its time limit).
ks_own_envs_stop() {  # build_dir
  local home
  for home in "$1"/own/*/; do
    [ -f "$home/run/wine.env" ] || [ -f "$home/run/runtime" ] && ks_env_stop "${home%/}"
  done
  return 0
}
