#!/usr/bin/env bash
# Rendering the speech files of 200 words, measured side by side with
# hyperfine (whole processes, start included):
#   - the espeak-ng and lame programs run once per word, one word after the
#     other: espeak-ng -v ru to a WAV file, then lame -b 32 --resample 16 -m m
#     (the default format, 32kBPS, 16kHz, Mono);
#   - the same programs two words at a time (xargs -P 2), for comparison;
#   - quorvel-cli gen-speech on both cores and on one (taskset -c 0).
# The goal: gen-speech takes at most a third of the programs' time.
#
# Builds a Release tree in build/bench (or in $QUORVEL_BENCH_BUILD). The words
# are a synthetic word list of 200 Russian-looking words in a data folder made
# in a temporary folder, removed at the end; both sides speak the same sound
# keys with the Russian voice at its own rate and pitch. The commands are
# measured in short rounds ($QUORVEL_BENCH_ROUNDS, 3 by default) and the
# ratios taken in each round, so that load from other work on the machine
# tilts one round, not the result. Extra arguments go to hyperfine, e.g.
# --runs 5.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${QUORVEL_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvel-cli quorvel-benchdata
bin="$PWD/$build/bin"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# 202 rows are 200 words and two lessons; the list opened is the whole list.
"$bin/quorvel-benchdata" --words 202 --out data >/dev/null
"$bin/quorvel-cli" --data-dir data list | cut -f2 >words.txt
[ "$(wc -l <words.txt)" -eq 200 ] || { echo "the list has $(wc -l <words.txt) words, not 200" >&2; exit 1; }
# The programs speak what gen-speech speaks: each word's sound key.
while IFS= read -r word; do
    "$bin/quorvel-cli" soundkey "$word" | head -n 1
done <words.txt >keys.txt
[ "$(sort -u keys.txt | wc -l)" -eq 200 ] || { echo "the keys are not 200 different ones" >&2; exit 1; }

cat >word.sh <<'EOF'
# One word: espeak-ng to a WAV file, lame to the MP3 file beside it.
espeak-ng -v ru -w "out/$1.wav" "$1" && lame --quiet -b 32 --resample 16 -m m "out/$1.wav" "out/$1.mp3"
EOF
cat >programs.sh <<'EOF'
while IFS= read -r key; do bash word.sh "$key"; done <keys.txt
EOF
cat >programs2.sh <<'EOF'
tr '\n' '\0' <keys.txt | xargs -0 -P 2 -n 1 bash word.sh
EOF

# Every run starts without speech files. A first run checks both sides.
reset='rm -rf out data/ttsAudio && mkdir out'
bash -c "$reset"
bash programs.sh
[ "$(find out -name '*.mp3' | wc -l)" -eq 200 ] || { echo "the programs made no 200 files" >&2; exit 1; }
"$bin/quorvel-cli" --data-dir data gen-speech >summary.txt 2>/dev/null
grep -qx "rendered	200" summary.txt || { echo "gen-speech rendered no 200 files" >&2; exit 1; }

args=(--warmup 1 --prepare "$reset")
runs_given=0
for a in "$@"; do
    case "$a" in -r | -m | -M | --runs* | --min-runs* | --max-runs*) runs_given=1 ;; esac
done
[ "$runs_given" -eq 1 ] || args+=(--runs 3)
rounds=${QUORVEL_BENCH_ROUNDS:-3}
: >ratios
for round in $(seq 1 "$rounds"); do
    hyperfine "${args[@]}" --export-csv round.csv \
        -n "espeak-ng + lame per word" "bash programs.sh" \
        -n "espeak-ng + lame two words at a time" "bash programs2.sh" \
        -n "gen-speech on two cores" "$bin/quorvel-cli --data-dir data gen-speech" \
        -n "gen-speech on one core" "taskset -c 0 $bin/quorvel-cli --data-dir data gen-speech" \
        "$@" >/dev/null
    # The CSV holds command,mean,stddev,median,user,system,min,max in seconds
    # (the names have no commas).
    awk -F, -v round="$round" 'NR > 1 { m[NR - 1] = $4 }
        END {
            printf "round %d (medians): programs %.2f s, two at a time %.2f s, gen-speech %.3f s on two cores, %.3f s on one\n",
                round, m[1], m[2], m[3], m[4]
            printf "%.4f %.4f %.4f %.4f %.4f %.4f\n", m[3] / m[1], m[3] / m[2], m[4] / m[3], m[1], m[3], m[4] >>"ratios"
        }' round.csv
done
median() { sort -n | awk '{ r[NR] = $1 } END { print NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'; }
programs=$(cut -d' ' -f4 ratios | median)
two=$(cut -d' ' -f5 ratios | median)
one=$(cut -d' ' -f6 ratios | median)
ratio=$(cut -d' ' -f1 ratios | median)
ratio2=$(cut -d' ' -f2 ratios | median)
cores=$(cut -d' ' -f3 ratios | median)
awk -v p="$programs" -v two="$two" -v one="$one" -v r="$ratio" -v r2="$ratio2" -v c="$cores" -v n="$rounds" 'BEGIN {
    printf "200 words, medians of %d rounds: programs %.2f s, gen-speech %.3f s on two cores, %.3f s on one\n", n, p, two, one
    printf "gen-speech takes %.3f of the programs'"'"' time (%.3f of the programs two words at a time), %s\n",
        r, r2, r <= 1 / 3 ? "within the goal of a third" : "over the goal of a third"
    printf "one core takes %.2f times as long as two\n", c
}'
