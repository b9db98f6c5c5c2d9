#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the bundled demo project.
# Extra arguments go to the game (for example -windowed or -editor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" release
cd "$root"
exec "$root/build/Idrazel" "$@"
