#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the system need.
# Idempotent: when everything is present it installs nothing and prints nothing.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6dbus6 libqt6printsupport6 libqt6network6
  libgl-dev libxcb1-dev
  libsqlite3-dev sqlite3
  unixodbc-dev unixodbc odbcinst tdsodbc odbc-postgresql
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  # media playback: every file type the programs accept, MIDI through fluidsynth
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  gstreamer1.0-x gstreamer1.0-alsa gstreamer1.0-pulseaudio timgm6mb-soundfont
  # help, fonts, desktop helpers
  fp-utils xchm xdg-utils fonts-wqy-microhei
  # tests
  googletest libgtest-dev libgmock-dev
  xvfb xauth x11-utils trayer dbus dbus-x11 python3-dbusmock python3-gi
  pulseaudio pulseaudio-utils
  poppler-utils postgresql tzdata
)

# Further packages that a unit needs, one list per unit, one package a line.
for list in "$(dirname "$0")"/packages/*.txt; do
  [ -e "$list" ] || continue
  while read -r p _; do
    [ -n "$p" ] && [ "${p#\#}" = "$p" ] && packages+=("$p")
  done < "$list"
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
