#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (Xvfb) with a sound server of
# its own (PulseAudio playing into a null sink), both ended, and their folder
# removed, when the command ends: how the browser tests run Firefox and WebKit.
#   tools/web/virtual-desk.sh COMMAND [ARGUMENT...]
set -euo pipefail
desk=$(mktemp -d "${TMPDIR:-/tmp}/qo-desk-XXXXXX")
pids=()
group=
finish() {
  # What the command left running (its process group), then the screen and the sound.
  if [ -n "$group" ]; then kill -- "-$group" 2> /dev/null || true; fi
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$desk"
}
trap finish EXIT
trap 'exit 130' INT TERM

# The screen: Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$desk/display" 2> "$desk/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$desk/display" ] && break; sleep 0.1; done
[ -s "$desk/display" ] || { cat "$desk/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$desk/display")"

# The sound: a private server with its own runtime folder (as root too), no
# default configuration, one null sink, and its socket open to this user.
mkdir -m 700 "$desk/pulse"
HOME="$desk/pulse" XDG_RUNTIME_DIR="$desk/pulse" PULSE_RUNTIME_PATH="$desk/pulse" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L 'module-null-sink sink_name=silence' -L "module-native-protocol-unix socket=$desk/pulse/native auth-anonymous=1" \
    2> "$desk/pulse.log" &
pids+=($!)
for _ in $(seq 100); do [ -S "$desk/pulse/native" ] && break; sleep 0.1; done
[ -S "$desk/pulse/native" ] || { cat "$desk/pulse.log" >&2; echo "PulseAudio did not start" >&2; exit 1; }
export PULSE_SERVER="unix:$desk/pulse/native" PULSE_RUNTIME_PATH="$desk/pulse"

# The command in a process group of its own, so nothing of it outlives it.
set -m
"$@" &
group=$!
set +m
wait "$group"
