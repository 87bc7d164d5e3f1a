#!/usr/bin/env bash
# Installs what is missing to build and run, builds and starts the test form.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DKESTO_TESTS=OFF -DKESTO_BENCH=OFF
echo "start: starting the test form (build/app/Kesto)"
exec "$root/build/app/Kesto" "$@"
