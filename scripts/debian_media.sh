#!/usr/bin/env bash
# Fetches media files that Debian packages ship, for the tests that play files nobody here
# made, into the folder given (build/debian-media). The packages are only downloaded and
# unpacked there, never installed. A file that cannot be fetched is reported, and the tests
# that need it say that they were skipped.
set -uo pipefail
folder="$1"
mkdir -p "$folder"
cd "$folder"

# package, file in the package, name here
fetch() {
  local package="$1" inside="$2" name="$3"
  [ -s "$name" ] && return 0
  local work
  work="$(mktemp -d ./fetch.XXXXXX)"
  if (cd "$work" && timeout 300 apt-get download -qq "$package" >/dev/null 2>&1 \
        && dpkg-deb -x ./*.deb unpacked) && [ -s "$work/unpacked/$inside" ]; then
    cp "$work/unpacked/$inside" "$name"
  else
    echo "Could not fetch $name from the Debian package $package" >&2
  fi
  rm -rf "$work"
}

# An MPEG-1 program stream without sound whose first picture comes 0.54 s into the stream.
fetch xine-ui usr/share/xine/skins/xine-ui_logo.mpg xine-ui_logo.mpg
