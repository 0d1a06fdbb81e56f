#!/usr/bin/env bash
# Installs what is missing, builds the game and the content generator (the
# tests are built by scripts/test.sh), (re)writes the demo content into demo/
# when it is missing or older than the generator, and starts the game there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh zv2 zv2_content
generator=build/zv2_content
if [ ! -e demo/startup.txt ] || [ "$generator" -nt demo/startup.txt ]; then
  "$generator" demo
fi
cd demo
exec ../build/zv2 "$@"
