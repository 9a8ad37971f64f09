#!/usr/bin/env bash
# quorvel-cli mp3info on 1 000 MP3 files, measured side by side with hyperfine
# against TagLib reading the same files' audio properties in its fast mode
# (bench-taglib-mp3info prints the same facts). Whole processes, start
# included. The goal: at most 0.4 of TagLib's time.
#
# Builds a Release tree in build/bench (or in $QUORVEL_BENCH_BUILD); the files
# are copies of the test fixtures under varied names, made in a temporary
# folder and removed at the end. The two programs are measured in short rounds
# ($QUORVEL_BENCH_ROUNDS, 5 by default) and the ratio is taken in each round,
# so that load from other work on the machine tilts one round, not the
# result. Extra arguments go to hyperfine, e.g. --runs 50.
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

args=(--shell=none --warmup 3)
runs_given=0
for a in "$@"; do
    case "$a" in -r | -m | -M | --runs* | --min-runs* | --max-runs*) runs_given=1 ;; esac
done
[ "$runs_given" -eq 1 ] || args+=(--runs 20)
rounds=${QUORVEL_BENCH_ROUNDS:-5}
: >ratios
for round in $(seq 1 "$rounds"); do
    hyperfine "${args[@]}" --export-csv round.csv \
        -n "TagLib (fast)" "$bin/bench-taglib-mp3info $files" \
        -n "quorvel-cli mp3info" "$bin/quorvel-cli mp3info $files" "$@" >/dev/null
    # The CSV holds command,mean,stddev,median,user,system,min,max in seconds.
    awk -F, -v round="$round" 'NR == 2 { taglib = $4 }
        NR == 3 {
            printf "round %d: TagLib %.1f ms, mp3info %.1f ms (medians) = %.2f\n",
                round, taglib * 1000, $4 * 1000, $4 / taglib
            printf "%.4f\n", $4 / taglib >>"ratios"
        }' round.csv
done
sort -n ratios | awk '{ r[NR] = $1 }
    END {
        m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
        printf "mp3info on 1000 files: %.2f of the TagLib time (median of %d rounds, %.2f to %.2f), %s\n",
            m, NR, r[1], r[NR], m < 0.4 ? "within the goal of 0.4" : "over the goal of 0.4"
    }'
