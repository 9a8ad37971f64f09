#!/usr/bin/env bash
# quorvel-cli mp3info on 1 000 MP3 files, measured side by side with hyperfine
# against TagLib reading the same files' audio properties in its fast mode
# (bench-taglib-mp3info prints the same facts). Whole processes, start
# included. The goal: at most 0.4 of TagLib's time.
#
# Builds a Release tree in build/bench (or in $QUORVEL_BENCH_BUILD); the files
# are copies of the test fixtures under varied names, made in a temporary
# folder and removed at the end. Extra arguments go to hyperfine, e.g. --runs 50.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${QUORVEL_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvel-cli bench-taglib-mp3info
bin="$PWD/$build/bin"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fixtures=()
for f in tests/fixtures/mp3/*.mp3; do
    [ "$(basename "$f")" = notaudio.mp3 ] || fixtures+=("$f")
done
names=()
for i in $(seq 0 999); do
    f=${fixtures[$((i % ${#fixtures[@]}))]}
    name=$(printf 'w%04d-%s' "$i" "$(basename "$f")")
    # Some recordings come with upper-case extensions.
    [ $((i % 7)) -eq 0 ] && name="${name%.mp3}.MP3"
    cp "$f" "$work/$name"
    names+=("$name")
done

cd "$work"
# The same 1 000 files, in the same order, for both programs.
files="${names[*]}"
lines=$("$bin/quorvel-cli" mp3info $files | wc -l)
[ "$lines" -eq 1000 ] || { echo "quorvel-cli mp3info printed $lines lines" >&2; exit 1; }

results="$work/mp3info.csv"
args=(--shell=none --warmup 3 --export-csv "$results")
runs_given=0
for a in "$@"; do
    case "$a" in -r | -m | -M | --runs* | --min-runs* | --max-runs*) runs_given=1 ;; esac
done
[ "$runs_given" -eq 1 ] || args+=(--min-runs 30)
hyperfine "${args[@]}" -n "TagLib (fast)" "$bin/bench-taglib-mp3info $files" \
    -n "quorvel-cli mp3info" "$bin/quorvel-cli mp3info $files" "$@"

echo
# The CSV holds command,mean,stddev,median,user,system,min,max in seconds.
awk -F, 'NR == 2 { taglib = $2; taglibMedian = $4 }
    NR == 3 {
        ratio = $2 / taglib
        printf "mp3info on 1000 files: mean %.1f ms = %.2f of TagLib (%.1f ms), median %.1f ms = %.2f of TagLib (%s)\n",
            $2 * 1000, ratio, taglib * 1000, $4 * 1000, $4 / taglibMedian,
            ratio < 0.4 ? "within the goal of 0.4" : "over the goal of 0.4"
    }' "$results"
