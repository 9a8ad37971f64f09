#!/usr/bin/env bash
# quorvel-cli batch runs the maintainer's tools with every question answered
# yes: replace finds with case and replaces without, an empty find text finds
# nothing, a field that is no column of Words or a lesson range that is no
# range changes nothing, and two random draws differ.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: cli_batch.sh quorvel quorvel-cli fixtures libquorvelsql}
mkdb=$(dirname "$1")/quorvel-mkdb
command -v sqlite3 >/dev/null || { echo "FAIL no sqlite3 shell (scripts/install-deps.sh installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
preload=$(ldd "$ext" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd:)
shell() { # folder; SQL on standard input, with the program's collation loaded
    { printf '.load "%s"\n' "${ext%.*}"; cat; } | LD_PRELOAD=$preload sqlite3 -bail "$1/Quorvel.dll"
}
rows() { # folder: every row of Words, in table order
    echo "select * from Words order by rowid;" | shell "$1"
}

d=$work/db
mkdir -p "$d"
"$mkdb" --source "$fixtures/demo-small" --out "$d/Quorvel.dll" >/dev/null || exit 1
# All words (list 16) in word order: Банк, банан, белый, Вода, Ёж.
echo "update Words set NativeMeanings = 'xaaa yAAA' where Word = 'банан';
      update Words set NativeMeanings = 'AAA' where Word = 'белый';" | shell "$d"
batch() { "$cli" --data-dir "$d" batch "$@"; }

out=$(batch replace NativeMeanings aaa bbb --index 16 2>&1)
check "replace: status" 0 $?
check "replace prints the new value and the count" "$(printf 'xbbb ybbb\nchanged: 1')" "$out"
check "replace: found with case, replaced without" "xbbb ybbb|AAA" \
    "$(echo "select NativeMeanings from Words where Word in ('банан', 'белый') order by WordID;" | shell "$d" | paste -sd'|')"

before=$(rows "$d")
out=$(batch replace NativeMeanings "" bbb --index 16 2>&1)
check "empty find text: status and count" "0 changed: 0" "$? $out"
check "empty find text changes nothing" "$before" "$(rows "$d")"

err=$(batch replace "NativeMeanings; drop table Words" aaa bbb --index 16 2>&1 >/dev/null)
check "a field that is no column: status 1" 1 $?
check "a field that is no column: one line" 1 "$(printf '%s\n' "$err" | wc -l)"
check "a field that is no column changes nothing" "$before" "$(rows "$d")"

err=$(batch lesson-marks --set 1 abc 2>&1 >/dev/null)
check "lesson range 1 to abc: status 1" 1 $?
check "lesson range 1 to abc: one line" 1 "$(printf '%s\n' "$err" | wc -l)"
check "lesson range 1 to abc changes nothing" "$before" "$(rows "$d")"

batch lesson-marks 1 2 >/dev/null 2>&1
check "lesson marks without --set or --clear: status 2" 2 $?
batch replace Word a >/dev/null 2>&1
check "replace with two arguments: status 2" 2 $?

order() { echo "select WordID from Words order by RandomNo, WordID;" | shell "$d" | paste -sd' '; }
out=$(batch random)
check "random: every word" "changed: 7" "$out"
first=$(order)
batch random >/dev/null
second=$(order)
if [ "$first" != "$second" ]; then echo "ok   two random runs give different orders"; else
    echo "FAIL two random runs gave the same order: $first"; failures=$((failures + 1)); fi
check "random numbers in range" 0 \
    "$(echo "select count(*) from Words where RandomNo not between 1000000 and 1899999 or RandomNo is null;" | shell "$d")"

out=$(batch clear-levels --index 16 --letter б)
check "clear levels of the words starting with б (in any case)" "changed: 3" "$out"
check "the levels cleared" "C C C" \
    "$(echo "select LearnLevel from Words where Word in ('Банк', 'банан', 'белый');" | shell "$d" | paste -sd' ')"

echo "update Words set Word = 'Вода' where Word = 'Ёж';" | shell "$d"
both=$(echo "select WordID from Words where Word = 'Вода';" | shell "$d" | paste -sd' ')
out=$(batch dedupe --index 16)
kept=$(echo "select WordID from Words where Word = 'Вода';" | shell "$d")
id=$(echo $both | tr ' ' '\n' | grep -vx "$kept")
check "dedupe deletes the second Вода" "$(printf '%s\tВода\ndeleted: 1' "$id")" "$out"
check "dedupe keeps one" 1 "$(echo "select count(*) from Words where Word = 'Вода';" | shell "$d")"

echo "update Words set Word = 'банан' where Word = 'белый';" | shell "$d"
check "repeats" "$(printf 'банан\t2\nfound: 1')" "$(batch repeats)"

exit $((failures > 0))
