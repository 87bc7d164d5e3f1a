#!/usr/bin/env bash
# Installs what is missing, builds and starts the test form.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DKESTO_TESTS=OFF -DKESTO_BENCH=OFF
exec "$root/build/app/Kesto" "$@"
