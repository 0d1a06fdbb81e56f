#!/usr/bin/env bash
# Configures and builds into build/, through ccache when it is installed:
# the targets named as arguments (e.g. "zv2 zv2_content"), or everything
# (the tests and benchmarks too) when none is named. JOBS sets the
# parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/compiler-cache.sh
cmake -S . -B build -G Ninja "${launcher[@]}"
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build ${JOBS:+-j "$JOBS"} "${targets[@]}"
