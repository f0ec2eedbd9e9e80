#!/usr/bin/env bash
# Fresh machine to `mc14 demo`: install what is missing, build, run the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target mc14
build/bin/mc14 demo
