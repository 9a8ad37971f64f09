#!/usr/bin/env bash
# quorvel-cli textlist on the demo data: the shipped sample lists, the lesson
# menu and a lesson, one file in every encoding giving one list, meanings
# taken from the file and given back by the restore, a picture renamed
# ".txt" refused with the database untouched, and bad arguments.
set -u
cli=$2
fixtures=$3
ext=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
d=$work/d
mkdir -p "$d"
q() { "$cli" --data-dir "$d" "$@"; }
status() { "$cli" --data-dir "$d" "$@" >"$work/out" 2>"$work/err"; echo $?; }
preload=$(ldd "$ext" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd:)
# Every row of Words as the restore must leave it.
words() {
    { printf '.load "%s"\n' "${ext%.*}"
      echo "select WordID, Word, quote(NativeMeanings), IsText from Words order by rowid;"
    } | LD_PRELOAD=$preload sqlite3 -bail "$d/Quorvel.dll" | md5sum
}

# A new data folder: the samples are there; the list of the demo first.
q list >/dev/null
check "samples seeded" "lessons-utf8.txt words-gbk.txt" "$(ls "$d/WordList" | paste -sd' ')"
cp "$d/Quorvel.ini" "$work/settings.before"
before=$(words)

# The UTF-8 sample: its meanings, headings imported as words, blank lines
# as empty rows.
check "sample list" "0" "$(status textlist lessons-utf8.txt)"
check "a row per line" "$(wc -l <"$d/WordList/lessons-utf8.txt")" "$(wc -l <"$work/out")"
check "first heading" "1" "$(head -1 "$work/out" | cut -f1)"
check "known word, the file's meaning" "$(printf '2\tгород\t城市')" \
    "$(sed -n 2p "$work/out" | cut -f1,3,4)"
check "blank line" "$(printf '8\t\t\t')" "$(sed -n 8p "$work/out")"
check "schema.ini" "Delimited(|)" \
    "$(iconv -f GBK -t UTF-8 "$d/WordList/schema.ini" | tr -d '\r' | sed -n 's/^format=//p')"
check "lesson menu" "$(printf '0\t   全部单词   \n0\t-\n1\t   第1课 城市生活\n2\t   第2课 季节\n3\t   第3课 饮食')" \
    "$(q textlist --menu lessons-utf8.txt)"
check "lesson 2" "лето осень зима весна снег дождь" \
    "$(q textlist --lesson 2 lessons-utf8.txt | sed -n '2,7p' | cut -f3 | paste -sd' ')"
check "lesson 3 runs to the end" "завтрак" "$(q textlist --lesson 3 lessons-utf8.txt | tail -1 | cut -f3)"
check "no lesson 4" "2" "$(status textlist --lesson 4 lessons-utf8.txt)"

# The GBK sample: plain words, the database's meanings.
q textlist words-gbk.txt >"$work/gbk"
check "GBK words" "здоровье жизнь история" "$(head -3 "$work/gbk" | cut -f3 | paste -sd' ')"
check "database meaning" "健康" "$(head -1 "$work/gbk" | cut -f4)"
check "no meanings in a word file" "1" "$(status textlist --meanings file words-gbk.txt)"

# One file in seven encodings gives one list (copies: "schema.ini" is
# written beside them).
cp -r "$fixtures/textlist" "$work/files"
q textlist "$work/files/utf8.txt" >"$work/expected"
check "pipe file rows" "7" "$(wc -l <"$work/expected")"
for f in utf8-nomark utf16le utf16le-nomark utf16be utf16be-nomark gbk; do
    check "same list from $f" "$(cat "$work/expected")" "$(q textlist "$work/files/$f.txt")"
done
check "Вода is the stored вода, twice" "$(printf 'вода\nвода')" \
    "$(awk -F'\t' '$1 == 2 || $1 == 5 { print $3 }' "$work/expected")"
check "one WordID on both rows" "1" \
    "$(awk -F'\t' '$1 == 2 || $1 == 5 { print $2 }' "$work/expected" | sort -u | wc -l)"

# The restore gives everything back.
check "restore" "0" "$(status textlist --restore)"
check "restore counts" "$(printf 'restored\t2\nremoved\t3')" "$(cat "$work/out")"
check "database as before" "$before" "$(words)"
check "restore again" "$(printf 'restored\t0\nremoved\t0')" "$(q textlist --restore)"

# A picture renamed ".txt": the message, exit 1, nothing changed.
q textlist lessons-utf8.txt >/dev/null
marked=$(words)
cp "$fixtures/textlist/picture.txt" "$d/WordList/picture.txt"
check "picture refused" "1" "$(status textlist picture.txt)"
check "its message" " 文件无法读取或不是文本文件！ $d/WordList/picture.txt" "$(cat "$work/err")"
check "database untouched" "$marked" "$(words)"
check "missing file" "1" "$(status textlist gone.txt)"
q textlist --restore >/dev/null
check "settings never written" "" "$(cmp "$work/settings.before" "$d/Quorvel.ini")"

check "bad meanings" "2" "$(status textlist --meanings both lessons-utf8.txt)"
check "menu and lesson" "2" "$(status textlist --menu --lesson 1 lessons-utf8.txt)"
check "no file" "2" "$(status textlist)"
check "restore with a file" "2" "$(status textlist --restore lessons-utf8.txt)"

[ "$failures" -eq 0 ]
