#!/usr/bin/env bash
# Checks the start of a Wine environment (scripts/winenv.sh, through scripts/own-env):
# - at a folder far deeper than a socket's path may be long, the environment starts
#   whole (PulseAudio answers, Wine runs a program), its sockets lie in a short
#   folder under /tmp, and that folder goes when the environment ends;
# - a service that cannot start (PulseAudio refusing or missing, Xvfb refusing) fails
#   the start at once, naming the service and showing its log's last lines, and
#   leaves nothing running behind.
# usage: check_env_start.sh SCRIPTS_FOLDER (in the build tree's environment)
set -u
scripts=$1
# The runs below are this check's own: their verdicts are not the test run's.
unset KS_TEST_RESULTS
work=$(mktemp -d)
failures=0
homes=()
trap 'rm -rf "$work" "${homes[@]}"' EXIT
fail() { echo "check_env_start: FAIL: $*"; failures=$((failures + 1)); }

# A deep folder: the environment's home is 200 characters or more, where
# <home>/run/pulse/native would be twice a socket's limit.
pad=$(( 200 - ${#KS_BUILD} - 5 ))
[ $pad -ge 100 ] || pad=100
deep=rig.deep-$$-$(printf '%*s' $pad '' | tr ' ' x)
homes+=("$KS_BUILD/own/$deep")
inside='echo "$KS_ENV_RUNTIME" > "$1/runtime"; LC_ALL=C pactl info > "$1/pactl.out" && "$WINELOADER" cmd /c exit'
"$scripts/own-env" "$deep" bash -c "$inside" _ "$work" > "$work/deep.out" 2>&1 ||
  { sed 's/^/  deep | /' "$work/deep.out"; fail "the environment at a folder of ${#KS_BUILD} + $(( ${#deep} + 5 )) characters did not work"; }
grep -q '^Server Name: pulseaudio' "$work/pactl.out" 2>/dev/null || fail "PulseAudio did not answer in the deep environment"
rt=$(cat "$work/runtime" 2>/dev/null)
case $rt in
  /tmp/ks.??????) [ -e "$rt" ] && fail "the short folder $rt outlived its environment" ;;
  *) fail "the deep environment's short folder is '$rt', not a folder /tmp/ks.XXXXXX" ;;
esac

# Stand-ins on the search path: a PulseAudio that refuses to start, an Xvfb that
# refuses, and the real Xvfb leaving its process id behind (to see it stopped).
mkdir -p "$work/refuse-pulse" "$work/refuse-x" "$work/hide-pulse" "$work/record-x"
cat > "$work/refuse-pulse/pulseaudio" <<'EOF'
#!/bin/sh
echo "E: [stand-in] the sound server refuses to start" >&2
exit 1
EOF
cat > "$work/record-x/Xvfb" <<EOF
#!/bin/sh
echo \$\$ > "$work/xvfb.pid"
exec $(command -v Xvfb) "\$@"
EOF
cat > "$work/refuse-x/Xvfb" <<'EOF'
#!/bin/sh
echo "(EE) [stand-in] the display refuses to start" >&2
exit 1
EOF
chmod +x "$work"/refuse-*/* "$work/record-x/Xvfb"
# The search path without PulseAudio: every other program of it, linked.
IFS=: read -ra path_dirs <<< "$PATH"
for d in "${path_dirs[@]}"; do
  [ -d "$d" ] && cp -sn "$d"/* "$work/hide-pulse/" 2>/dev/null
done
rm -f "$work/hide-pulse/pulseaudio"

# case | search path | what the failure must say
cases=(
  "refuse-pulse|$work/refuse-pulse:$work/record-x:$PATH|PulseAudio did not start|[stand-in] the sound server refuses to start"
  "hide-pulse|$work/record-x:$work/hide-pulse|PulseAudio did not start: no pulseaudio program on the search path|"
  "refuse-x|$work/refuse-x:$PATH|Xvfb did not start|[stand-in] the display refuses to start"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name path says log_line <<< "$c"
  env_name=rig.start-$name-$$
  homes+=("$KS_BUILD/own/$env_name")
  rm -f "$work/xvfb.pid" "$work/ran"
  start=$SECONDS
  PATH=$path "$scripts/own-env" "$env_name" touch "$work/ran" > "$work/$name.out" 2>&1
  rc=$?
  took=$((SECONDS - start))
  sed "s/^/  $name | /" "$work/$name.out"
  [ $rc -ne 0 ] || fail "$name: the environment started"
  [ -e "$work/ran" ] && fail "$name: the command ran without its environment"
  [ $took -lt 60 ] || fail "$name: the failure took $took s"
  grep -qF -- "winenv: $says" "$work/$name.out" || fail "$name: the failure does not say: $says"
  [ -z "$log_line" ] || grep -qF -- "$log_line" "$work/$name.out" || fail "$name: the log's last lines are not shown"
  rt=$(cat "$KS_BUILD/own/$env_name/run/runtime" 2>/dev/null)
  [ -z "$rt" ] || fail "$name: the environment's short folder is still recorded: $rt"
  # Where Xvfb started before the failure, it is stopped.
  xvfb=$(cat "$work/xvfb.pid" 2>/dev/null)
  case $path in
    *record-x*) [ -n "$xvfb" ] || fail "$name: the display did not start before the failure" ;;
  esac
  [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null && { fail "$name: Xvfb was left running"; kill "$xvfb"; }
done

[ $failures -eq 0 ] && echo "check_env_start: a deep environment works; a service that cannot start is named at once"
[ $failures -eq 0 ]
