# Starts and stops the run-time environment of one build tree: a virtual display,
# a private PulseAudio server with a null sink, the Wine prefix and a kept-up
# wineserver. Sourced by the other scripts; needs common.sh first.
#
# Everything lives under <build>/run, so two build trees on one machine do not
# collide: the display number is picked free by Xvfb, PulseAudio gets its own
# runtime folder and each tree has its own prefix (and so its own wineserver).
# A test may have an environment of its own beside the build tree's (scripts/own-env):
# the same under <build>/own/<name>, its prefix a copy of the build tree's.

ks_wine_loader() {
  if [ "$1" = i686 ]; then echo /usr/lib/wine/wine; else echo /usr/lib/wine/wine64; fi
}
ks_wine_server() {
  if [ "$1" = i686 ]; then echo /usr/lib/wine/wineserver32; else echo /usr/lib/wine/wineserver64; fi
}

ks_env_write() {  # build_dir arch display home
  local dir=$1 arch=$2 disp=$3 home=$4 run=$4/run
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
export PULSE_RUNTIME_PATH='$run/pulse'
export PULSE_STATE_PATH='$run/pulse'
export PULSE_SERVER='unix:$run/pulse/native'
export KS_ARCH='$arch'
export KS_BUILD='$dir'
export KS_ENV_HOME='$home'
ENV
}

ks_start_display() {  # run_dir -> prints display number
  local run=$1 fdfile=$1/display
  rm -f "$fdfile"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$fdfile" >"$run/xvfb.log" 2>&1 &
  echo $! > "$run/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  tr -d '\n' < "$fdfile"
}

ks_start_pulse() {  # run_dir
  local run=$1
  mkdir -p "$run/pulse"
  chmod 700 "$run/pulse"
  HOME=$run/pulse pulseaudio -D --exit-idle-time=-1 --system=false --disallow-exit -n \
    --load="module-null-sink sink_name=null" \
    --load="module-native-protocol-unix socket=$run/pulse/native auth-anonymous=1" \
    --log-target=file:"$run/pulse.log" >/dev/null 2>&1 || true
  for _ in $(seq 50); do
    [ -S "$run/pulse/native" ] && return 0
    sleep 0.1
  done
  echo "winenv: PulseAudio did not start (sound tests will fail)" >&2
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
  "$WINELOADER" wineboot -i >/dev/null 2>&1 || true
  "$WINESERVER" -w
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

ks_env_start() {  # build_dir arch [home: where run/ and the prefix live; the build_dir]
  local dir=$1 arch=$2 home=${3:-$1}
  local run=$home/run
  ks_env_stop "$home" 2>/dev/null || true
  mkdir -p "$run"
  local disp; disp=$(ks_start_display "$run")
  [ -n "$disp" ] || { echo "winenv: Xvfb did not start" >&2; return 1; }
  ks_env_write "$dir" "$arch" "$disp" "$home"
  # shellcheck disable=SC1091
  source "$run/wine.env"
  ks_start_pulse "$run"
  if [ "$home" != "$dir" ] && [ "$(cat "$dir/wineprefix/.ks-ready" 2>/dev/null)" = "$KS_PREFIX_VERSION" ]; then
    ks_copy_prefix "$dir/wineprefix" "$WINEPREFIX"
  fi
  (cd "$run" && ks_make_prefix && ks_window_handling)
  "$WINESERVER" -p
  # The first process of a wineserver session starts Wine's own background
  # processes, which inherit its output and live as long as the server: start
  # them here, detached, so a test's output pipe closes when the test ends.
  (cd "$run" && "$WINELOADER" cmd /c exit </dev/null >/dev/null 2>&1) || true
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

ks_env_stop() {  # home (the build_dir, or an own environment's folder)
  local run=$1/run
  [ -f "$run/wine.env" ] || return 0
  (
    # shellcheck disable=SC1091
    source "$run/wine.env"
    "$WINESERVER" -k 2>/dev/null || true
    HOME=$run/pulse pulseaudio --kill 2>/dev/null || true
    [ -f "$run/xvfb.pid" ] && kill "$(cat "$run/xvfb.pid")" 2>/dev/null || true
  )
  rm -f "$run/xvfb.pid"
}

# Stops the own environments a test left running (one ended by its time limit).
ks_own_envs_stop() {  # build_dir
  local home
  for home in "$1"/own/*/; do
    [ -f "$home/run/wine.env" ] && ks_env_stop "${home%/}"
  done
  return 0
}
