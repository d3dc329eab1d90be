#!/usr/bin/env bash
# Installs the dependencies, builds everything (program, tests, benchmarks) and runs every test.
# Usage: scripts/build-and-test.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
shift || true

bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
# Interface tests need a display: every test runs inside one virtual X server.
xvfb-run -a -s "-screen 0 2000x1400x24 -noreset" \
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
