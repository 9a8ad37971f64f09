#!/usr/bin/env bash
# Installs what is missing, builds Quorvel and starts it on the embedded demo
# data (a data folder under build/, seeded at first start). Extra arguments go
# to the program, e.g. --exit-after 3000 --screenshot shot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target quorvel quorvel-cli

data_dir="${QUORVEL_HOME:-$PWD/build/demo-data}"
mkdir -p "$data_dir"
args=(--data-dir "$data_dir" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # No desktop here: run on a virtual screen.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/quorvel "${args[@]}"
fi
exec build/release/bin/quorvel "${args[@]}"
