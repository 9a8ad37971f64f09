#!/usr/bin/env bash
# quorvel-cli list prints the list the program would open, in its order.
set -u
cli=$2
fixtures=$3
mkdb=$(dirname "$1")/quorvel-mkdb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
dir=$work/d
expect() { # description, expected output, arguments... (on the data folder $dir)
    local what=$1 expected=$2
    shift 2
    local actual
    actual=$("$cli" --data-dir "$dir" list "$@" | cut -f2 | paste -sd' ')
    if [ "$actual" = "$expected" ]; then
        echo "ok   $what"
    else
        echo "FAIL $what: got '$actual', expected '$expected'"
        failures=$((failures + 1))
    fi
}

mkdir -p "$work/d"
"$mkdb" --source "$fixtures/demo-small" --out "$work/d/Quorvel.dll" || exit 1

expect "letter Б, Russian order" "банан Банк белый" --index 16 --sort 0 --letter Б
expect "letter Б, reversed" "белый Банк банан" --index 16 --sort 1 --letter Б
expect "whole list" "банан Банк белый Вода Ёж" --index 16 --sort 0
expect "lesson rows only in lesson order" "Здравствуйте спасибо" --index 16 --sort 3
expect "empty list" "" --index -1
expect "system list 0" "банан Банк" --index 0 --sort 0

# The stored choice is used when no option overrides it; a stored extra
# condition that the list dialog cannot make is ignored with a note.
printf '[Run]\r\nWordListIndex=16\r\nSortStyle=1\r\nLastWordSetCondition= and LearnLevel =  '"'"'A'"'"'\r\n' >"$work/d/Quorvel.ini"
expect "stored index, order and level filter" "Вода"
printf '[Run]\r\nWordListIndex=16\r\nSortStyle=0\r\nLastWordSetCondition= or 1=1; DROP TABLE Words\r\n' >"$work/d/Quorvel.ini"
expect "foreign condition ignored" "банан Банк белый Вода Ёж"
"$cli" --data-dir "$work/d" list 2>&1 >/dev/null | grep -q 'ignored LastWordSetCondition' ||
    { echo "FAIL note on standard error"; failures=$((failures + 1)); }

"$cli" --data-dir "$work/d" list --index 2>/dev/null
[ $? -eq 2 ] || { echo "FAIL usage error status"; failures=$((failures + 1)); }

# A letter takes every word that begins with it in the studied language's
# order. Japanese words are grouped by their readings, where "が" is a
# variant of "か"; Croatian "ć" is "Ć" in lower case and "[" (the code after
# "Z") sorts before the letters.
for language in japanese:7 croatian:24; do
    dir=$work/${language%%:*}
    mkdir -p "$dir"
    "$mkdb" --source "$fixtures/${language%%:*}-small" --out "$dir/Quorvel.dll" || exit 1
    printf '[Run]\r\nLanguageId=%s\r\nWordListIndex=16\r\nSortStyle=0\r\n' "${language#*:}" >"$dir/Quorvel.ini"
done
dir=$work/japanese
expect "Japanese か by reading, voiced and katakana readings too" "傘 学校 カメラ 川 漢字" --letter か
expect "Japanese さ" "桜 雑誌" --letter さ
expect "Japanese ん takes nothing here" "" --letter ん
dir=$work/croatian
expect "Croatian Ć" "ćevapi ćup" --letter Ć
expect "Croatian Z, not Ž" "Zagreb zec zvijezda" --letter Z
expect "Croatian Ž, the last letter" "žaba" --letter Ž
exit $((failures > 0))
