#!/usr/bin/env bash
# quorvel-cli import reads a word list file in any of its encodings, updates
# or appends each word and marks it in the target list, all or nothing: a bad
# value on the last line, a stop or a killed process leaves every row as it was.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: cli_import.sh quorvel quorvel-cli fixtures libquorvelsql}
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
fresh() { # folder: the small demo database
    rm -rf "$1"
    mkdir -p "$1"
    "$mkdb" --source "$fixtures/demo-small" --out "$1/Quorvel.dll" >/dev/null || exit 1
}

# One list in six encodings: the same results and the same rows.
first=""
for f in list_gbk.txt list_utf8.txt list_utf8_mark.txt list_utf16le_mark.wdl list_utf16be_mark.wdl \
    list_utf16le.wdl; do
    d=$work/enc
    fresh "$d"
    out=$("$cli" --data-dir "$d" import --index 18 --phonetic --meaning "$fixtures/wordlists/$f")
    state="$out
$(rows "$d")"
    if [ -z "$first" ]; then
        first=$state
        check "results of $f" "$(printf 'Append: автобус\nAppend: книга\nAppend: стол\n新增Append: 3\n更新Update: 0')" "$out"
    else
        check "same results and rows from $f" "$first" "$state"
    fi
done
check "the word read from the UTF-16 file" "книга|kniga|书" \
    "$(echo "select Word, PhoneticSymbol, NativeMeanings from Words where Word='книга';" | shell "$d")"

# My List 2 with clearing holds exactly the imported words; lesson rows keep
# their flag.
d=$work/list2
fresh "$d"
echo "update Words set IsInUserList2 = 1;" | shell "$d"
printf 'банан\nВОДА\nмир\n' >"$work/l2.txt"
out=$("$cli" --data-dir "$d" import --index 18 --clear "$work/l2.txt")
check "list 2 results" "$(printf 'Update: банан\nUpdate: ВОДА\nAppend: мир\n新增Append: 1\n更新Update: 2')" "$out"
check "list 2 holds the imported words and the lessons" "банан Вода мир Здравствуйте спасибо" \
    "$(echo "select Word from Words where IsInUserList2 = 1 order by IsLesson, Word;" | shell "$d" | paste -sd' ')"
check "the new word is new" "C|$(( $(echo "select max(WordID) from Words where Word <> 'мир';" | shell "$d") + 1 ))" \
    "$(echo "select LearnLevel, WordID from Words where Word='мир';" | shell "$d")"

# The all-words list: no flag changes, only the rows found.
fresh "$d"
before=$(rows "$d")
printf 'банан|бананы\n' >"$work/all.txt"
"$cli" --data-dir "$d" import --index 16 --clear --extra MemoryHelp "$work/all.txt" >/dev/null
check "all words: one row changed" "1" \
    "$(diff <(echo "$before") <(rows "$d") | grep -c '^>')"
check "all words: its memory aid" "бананы" "$(echo "select MemoryHelp from Words where Word='банан';" | shell "$d")"

# A bad value on the last of 100 000 lines: exit 1, the line named, nothing changed.
fresh "$d"
before=$(rows "$d")
awk 'BEGIN { for (i = 1; i < 100000; i++) printf "слово%d|%d\n", i, i; print "банан|много" }' >"$work/big.txt"
"$cli" --data-dir "$d" import --index 17 --clear --extra ShowCount "$work/big.txt" >"$work/out" 2>"$work/err"
check "bad last value: status 1" "1" "$?"
check "bad last value: the line named" "1" "$(grep -c '第 100000 行' "$work/err")"
check "bad last value: nothing printed" "" "$(cat "$work/out")"
check "bad last value: rows as before" "$before" "$(rows "$d")"

# kill -9 in the middle of 500 000 lines.
awk 'BEGIN { for (i = 1; i <= 500000; i++) printf "слово%d\n", i }' >"$work/huge.txt"
"$cli" --data-dir "$d" import --index 17 --clear --progress "$work/huge.txt" >/dev/null 2>"$work/progress" &
pid=$!
for _ in $(seq 100); do
    grep -q '导入单词数' "$work/progress" && break
    sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
check "progress lines" "1" "$(head -1 "$work/progress" | grep -cE '^导入单词数：[0-9]+  更新：[0-9]+  增加：[0-9]+$')"
check "killed import: rows as before" "$before" "$(rows "$d")"

# Refusals.
: >"$work/empty.txt"
"$cli" --data-dir "$d" import "$work/empty.txt" 2>"$work/err"
check "empty file: status 1" "1" "$?"
check "empty file: message" "quorvel-cli import: 没有可导入的单词,请选择一个文本！" "$(cat "$work/err")"
"$cli" --data-dir "$d" import "$fixtures/wordlists/binary.dat" 2>/dev/null
check "no text file: status 1" "1" "$?"
"$cli" --data-dir "$d" import --mode list --clear "$work/l2.txt" 2>/dev/null
check "clear with the current list: status 2" "2" "$?"
"$cli" --data-dir "$d" import --extra "Word; drop table Words" "$work/l2.txt" 2>/dev/null
check "extra field not a column: status 1" "1" "$?"
"$cli" --data-dir "$d" import --into 5 "$work/l2.txt" 2>/dev/null
check "bad target: status 2" "2" "$?"
check "refusals: rows as before" "$before" "$(rows "$d")"

[ "$failures" -eq 0 ]
