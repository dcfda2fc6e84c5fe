#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Most tests run headless; the few
# that need a real X display use the Xvfb server started here, and those that play sound go
# to the private sound server started beside it (PulseAudio with a null sink, whose monitor
# the tests record).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/debian_media.sh build/debian-media
export DEBIAN_MEDIA_DIR="$PWD/build/debian-media"

display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
pulse_pid=""
pulse_dir="$(mktemp -d /tmp/test-sound.XXXXXX)"
trap 'kill $xvfb_pid $pulse_pid 2>/dev/null || true; rm -rf "$pulse_dir"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display"

# The sound server: a user instance (also when run as root) with its own runtime and home
# folders, no system service and no autospawn, a null sink as the only output, and a socket
# that every client of this run may use without a cookie. It lives until this script ends.
# TEST_SOUND_SERVER=pipewire: PipeWire's PulseAudio server instead (pipewire, its session
# manager with a private session bus and no device monitors, pipewire-pulse), its only sink a
# null sink loaded through pactl.
mkdir -p "$pulse_dir/runtime" "$pulse_dir/home"
chmod 700 "$pulse_dir/runtime"
if [ "${TEST_SOUND_SERVER:-}" = pipewire ]; then
  mkdir -p "$pulse_dir/config/wireplumber/main.lua.d"
  grep -v bluetooth.lua /usr/share/wireplumber/wireplumber.conf >"$pulse_dir/wireplumber.conf"
  printf '%s\n' 'load_module("metadata")' 'default_access.enable()' 'device_defaults.enable()' \
    'stream_defaults.enable()' >"$pulse_dir/config/wireplumber/main.lua.d/90-enable-all.lua"
  # Each server in the background: the function takes its subshell's place, so that $! is the server.
  pw_env() {
    exec env -u DISPLAY -u PULSE_SERVER HOME="$pulse_dir/home" XDG_RUNTIME_DIR="$pulse_dir/runtime" \
      XDG_CONFIG_HOME="$pulse_dir/config" PULSE_RUNTIME_PATH="$pulse_dir/runtime/pulse" \
      DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse_dir/runtime/bus" "$@"
  }
  pw_env dbus-daemon --session --nofork --nopidfile --address="unix:path=$pulse_dir/runtime/bus" \
    2>"$pulse_dir/bus.log" &
  pulse_pid="$!"
  for _ in $(seq 50); do [ -S "$pulse_dir/runtime/bus" ] && break; sleep 0.1; done
  pw_env pipewire 2>"$pulse_dir/pipewire.log" &
  pulse_pid="$pulse_pid $!"
  for _ in $(seq 50); do [ -S "$pulse_dir/runtime/pipewire-0" ] && break; sleep 0.1; done
  pw_env wireplumber -c "$pulse_dir/wireplumber.conf" 2>"$pulse_dir/wireplumber.log" &
  pulse_pid="$pulse_pid $!"
  pw_env pipewire-pulse 2>"$pulse_dir/server.log" &
  pulse_pid="$pulse_pid $!"
  pulse_socket="$pulse_dir/runtime/pulse/native"
else
  HOME="$pulse_dir/home" XDG_RUNTIME_DIR="$pulse_dir/runtime" \
    PULSE_RUNTIME_PATH="$pulse_dir/runtime/pulse" \
    pulseaudio --system=no --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --use-pid-file=no --log-target=stderr --log-level=error \
    --load="module-null-sink sink_name=test_null" \
    --load="module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
    2>"$pulse_dir/server.log" &
  pulse_pid=$!
  pulse_socket="$pulse_dir/native"
fi
export PULSE_SERVER="unix:$pulse_socket"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
if [ "${TEST_SOUND_SERVER:-}" = pipewire ] && pactl info >/dev/null 2>&1; then
  pactl load-module module-null-sink sink_name=test_null >/dev/null
  for _ in $(seq 50); do [ "$(pactl get-default-sink)" = test_null ] && break; sleep 0.1; done
fi
if ! pactl info >/dev/null 2>&1; then
  echo "The sound server did not start:" >&2
  cat "$pulse_dir/server.log" >&2
  exit 1
fi

ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
