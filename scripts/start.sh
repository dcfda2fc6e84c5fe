#!/usr/bin/env bash
# Installs what is missing, builds, assembles the program folder and starts the list manager.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh programs
folder="$PWD/build/program"
if [ -x "$folder/Tollander" ]; then
  echo "Starting $folder/Tollander"
  exec "$folder/Tollander"
fi
echo "The program folder is ready: $folder"
