#!/usr/bin/env bash
# Builds the project and starts Manager. Arguments are passed to Manager;
# without a server named on the command line it is pointed at the local demo
# peer once that exists.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qel-ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" >build.log 2>&1 || { tail -n 60 build.log; exit 1; }
exec ./build/Source/FrontEnd/Manager/Manager "$@"
