# Starts and stops the run-time environment of one build tree: a virtual display,
# a private PulseAudio server with a null sink, the Wine prefix and a kept-up
# wineserver. Sourced by the other scripts; needs common.sh first.
#
# Everything lives under <build>/run, so two build trees on one machine do not
# collide: the display number is picked free by Xvfb, PulseAudio gets its own
# runtime folder and each tree has its own prefix (and so its own wineserver).

ks_wine_loader() {
  if [ "$1" = i686 ]; then echo /usr/lib/wine/wine; else echo /usr/lib/wine/wine64; fi
}
ks_wine_server() {
  if [ "$1" = i686 ]; then echo /usr/lib/wine/wineserver32; else echo /usr/lib/wine/wineserver64; fi
}

ks_env_write() {  # build_dir arch display
  local dir=$1 arch=$2 disp=$3 run=$1/run
  cat > "$run/wine.env" <<ENV
export WINEPREFIX='$dir/wineprefix'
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
# registered for the names the data uses.
ks_make_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.ks-ready" ] && return 0
  rm -rf "$WINEPREFIX"
  "$WINELOADER" wineboot -i >/dev/null 2>&1 || true
  "$WINESERVER" -w
  local reg=$KS_BUILD/run/fonts.reg
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ ゴシック"="IPAGothic"' '"ＭＳ Ｐゴシック"="IPAPGothic"' \
    '"MS Gothic"="IPAGothic"' '"MS PGothic"="IPAPGothic"' \
    '"ＭＳ 明朝"="IPAMincho"' '"ＭＳ Ｐ明朝"="IPAPMincho"' \
    | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
  "$WINELOADER" regedit /S "$(basename "$reg")" 2>/dev/null || (cd "$KS_BUILD/run" && "$WINELOADER" regedit /S fonts.reg)
  "$WINESERVER" -w
  touch "$WINEPREFIX/.ks-ready"
}

# Wine's own window handling, asked for with KS_WINE_UNMANAGED=1 (the benchmarks
# ask for it; scripts/run.sh takes it from the caller's environment): the virtual
# display has no window manager, and a window that Wine leaves to one makes every
# hide wait 2 s for the manager's answer (a palette switch of the Editor took 4 to
# 9 s, opening a stage 11 s). With
# "Managed"="N" Wine places, frames and activates the windows itself; the
# end-to-end tests drive the mouse and keys as they are without it, so it stays off
# unless asked for. The prefix keeps the setting; a marker file says it is on.
ks_prefix_settings() {
  local on=$WINEPREFIX/.ks-unmanaged
  if [ "${KS_WINE_UNMANAGED:-0}" = 1 ]; then
    [ -f "$on" ] && return 0
    "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || return 0
    "$WINESERVER" -w
    touch "$on"
  else
    [ -f "$on" ] || return 0
    "$WINELOADER" reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
    "$WINESERVER" -w
    rm -f "$on"
  fi
}

ks_env_start() {  # build_dir arch
  local dir=$1 arch=$2 run=$1/run
  ks_env_stop "$dir" 2>/dev/null || true
  mkdir -p "$run"
  local disp; disp=$(ks_start_display "$run")
  [ -n "$disp" ] || { echo "winenv: Xvfb did not start" >&2; return 1; }
  ks_env_write "$dir" "$arch" "$disp"
  # shellcheck disable=SC1091
  source "$run/wine.env"
  ks_start_pulse "$run"
  (cd "$run" && ks_make_prefix && ks_prefix_settings)
  "$WINESERVER" -p
  # The first process of a wineserver session starts Wine's own background
  # processes, which inherit its output and live as long as the server: start
  # them here, detached, so a test's output pipe closes when the test ends.
  (cd "$run" && "$WINELOADER" cmd /c exit </dev/null >/dev/null 2>&1) || true
  ks_hold_desktop "$dir"
}

# The desktop process (explorer.exe) is started by the first process that needs a
# desktop and inherits its output; it ends a few seconds after the last program that
# uses the desktop. Started from a test, it would keep that test's output pipe open
# while other tests have windows. A detached helper starts it here and keeps it for
# the whole session (when the build has the helper).
ks_hold_desktop() {  # build_dir
  local dir=$1 run=$1/run tool=$1/tests/e2e/wintool.exe
  [ -f "$tool" ] || return 0
  rm -f "$run/desktop.ready"
  (cd "$run" && exec "$WINELOADER" "$tool" hold desktop.ready </dev/null >/dev/null 2>&1 &)
  for _ in $(seq 100); do
    [ -f "$run/desktop.ready" ] && return 0
    sleep 0.1
  done
  echo "winenv: the desktop helper did not start" >&2
}

ks_env_stop() {  # build_dir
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
