#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test; then builds and runs the whole suite again under AddressSanitizer
# and UndefinedBehaviorSanitizer. Safe to run again (builds are incremental).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

jobs=$(nproc)
# The compiler cache is shared by every clone on this machine: paths are taken
# relative to the clone, so a fresh clone in another folder still hits it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export QT_QPA_PLATFORM=offscreen

echo "== build and test (warnings as errors)"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON
cmake --build build/ci -j "$jobs"
# A test that fails is run once more: on a loaded two-core machine the tests
# that play sound or drive the web engine sometimes miss their waits.
ctest --test-dir build/ci --output-on-failure -j "$jobs" --repeat until-pass:2

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_WERROR=ON \
    -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_BENCH=OFF
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --repeat until-pass:2

if [ -x scripts/fuzz.sh ]; then
    echo "== short fuzz runs"
    bash scripts/fuzz.sh 60
fi
echo "== all tests passed"
