#!/usr/bin/env bash
# Start-up to the first word shown, and close, of the learning window
# (quorvel --data-dir D --exit-after 0) on a 100 000-word database and on a
# demo-size one, measured side by side with hyperfine against a bare Qt program
# that shows one window and closes. The goal: at most three times the bare
# program, however large the database.
#
# Builds a Release tree in build/bench; the data folders are made once (again
# only when the generator has changed) under build/bench/startup-data. Every
# close rewrites Quorvel.ini, so each timed run starts from the folder's first
# settings. Extra arguments go to hyperfine, e.g. --runs 50.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvel quorvel-benchdata bench-bare-window
bin="$PWD/$build/bin"
data="$PWD/$build/startup-data"

# Quotes a word for hyperfine's own command-line splitting (no shell runs).
quote() {
    local s=${1//\'/\'\\\'\'}
    printf "'%s'" "$s"
}

# make_folder WORDS NAME: the data folder $data/NAME and, beside it, the
# settings it starts with (NAME.ini).
make_folder() {
    local dir="$data/$2" start="$data/$2.ini"
    if [ ! -f "$dir/Quorvel.dll" ] || [ ! -f "$start" ] || [ "$bin/quorvel-benchdata" -nt "$start" ]; then
        rm -rf "$dir"
        "$bin/quorvel-benchdata" --words "$1" --out "$dir"
        cp "$dir/Quorvel.ini" "$start"
    fi
}

make_folder 100000 words-100000
make_folder 600 words-600

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$data/runtime}"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

results="$PWD/$build/startup.csv"
args=(--shell=none --warmup 3 --export-csv "$results")
# At least 20 runs each, unless the caller says how many.
runs_given=0
for a in "$@"; do
    case "$a" in -r | -m | -M | --runs* | --min-runs* | --max-runs*) runs_given=1 ;; esac
done
[ "$runs_given" -eq 1 ] || args+=(--min-runs 20)
args+=(-n "bare Qt window" --prepare true "$(quote "$bin/bench-bare-window")")
for name in words-100000 words-600; do
    args+=(-n "quorvel ${name#words-} words"
        --prepare "cp $(quote "$data/$name.ini") $(quote "$data/$name/Quorvel.ini")"
        "$(quote "$bin/quorvel") --data-dir $(quote "$data/$name") --exit-after 0")
done
hyperfine "${args[@]}" "$@"

echo
# The CSV holds command,mean,stddev,median,user,system,min,max in seconds; the
# names above have no commas. Medians stand up better on a busy machine.
awk -F, 'NR == 2 { bare = $2; bareMedian = $4; name = $1 }
    NR > 2 {
        ratio = $2 / bare
        printf "%-22s mean %6.1f ms = %4.2f x bare, median %6.1f ms = %4.2f x bare (%s)\n", $1,
            $2 * 1000, ratio, $4 * 1000, $4 / bareMedian,
            ratio <= 3 ? "within the goal of 3 x" : "over the goal of 3 x"
    }
    END { printf "%-22s mean %6.1f ms, median %6.1f ms\n", name, bare * 1000, bareMedian * 1000 }' "$results"
