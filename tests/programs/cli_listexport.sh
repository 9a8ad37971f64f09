#!/usr/bin/env bash
# quorvel-cli export: the list through a pattern with unit headings, a word
# list file saved from the demo list read back by the import without a
# change, the printout as a PDF, the recording lists, refusals.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: cli_listexport.sh quorvel quorvel-cli fixtures libquorvelsql}
mkdb=$(dirname "$1")/quorvel-mkdb
for tool in sqlite3 pdftotext pdfinfo; do
    command -v $tool >/dev/null || { echo "FAIL no $tool (scripts/install-deps.sh --tests installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The command starts Qt's GUI layer (fonts for the PDF), which wants a runtime
# folder of its own and says so on standard error otherwise.
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        printf 'FAIL %s:\n got:\n%s\n expected:\n%s\n' "$1" "$3" "$2"
        failures=$((failures + 1))
    fi
}
preload=$(ldd "$ext" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd:)
shell() { # folder; SQL on standard input, with the program's collation loaded
    { printf '.load "%s"\n' "${ext%.*}"; cat; } | LD_PRELOAD=$preload sqlite3 -bail "$1/Quorvel.dll"
}
rows() { echo "select * from Words order by rowid;" | shell "$1"; }

mkdir small
"$mkdb" --source "$fixtures/demo-small" --out small/Quorvel.dll >/dev/null || exit 1

# Three words in units of ten: two empty lines, the heading, an empty line.
out=$("$cli" --data-dir small export --index 9 --letter Б 2>err.txt)
check "three words: status" 0 $?
check "three words, units of 10" "$(printf '\n\nUnit 1\n\n1 банан 香蕉\n2 Банк 银行\n3 белый 白色的')" "$out"
check "three words: counter" "导出单词：3" "$(cat err.txt)"
check "UTF-8 with LF only" 0 "$("$cli" --data-dir small export --index 9 2>/dev/null | grep -c $'\r')"

# Names inside names: IsLesson is not Lesson, SynonymWords not Word; each
# name once.
out=$("$cli" --data-dir small export --index 9 --letter Б --units none \
    --pattern "IsLesson|SynonymWords|Word Word|WordNo" 2>/dev/null)
check "names inside names" "$(printf 'False||банан Word|1\nFalse||Банк Word|2\nFalse||белый Word|3')" "$out"
out=$("$cli" --data-dir small export --index 9 --units letter --pattern "Word" --pattern "-" 2>/dev/null)
check "units by initial, two pattern lines" \
    "$(printf '\n\nUnit Б\n\nбанан\n-\nБанк\n-\nбелый\n-\n\n\nUnit В\n\nВода\n-\n\n\nUnit Ё\n\nЁж\n-')" "$out"

# A word list saved from the demo list, read back by the import: every word
# updated with the values it had.
mkdir demo
"$cli" --data-dir demo export --units none --pattern "Word|PhoneticSymbol|NativeMeanings" \
    --out list --type 2 >path.txt 2>err.txt
check "word list: status" 0 $?
check "word list: its path" "list.wdl" "$(cat path.txt)"
check "word list: UTF-16LE mark" "fffe" "$(head -c 2 list.wdl | xxd -p)"
check "word list: CR LF line ends" "0d000a00" "$(tail -c 4 list.wdl | xxd -p)"
words=$("$cli" --data-dir demo list | wc -l)
check "word list: a line a word" "$words" "$(tail -c +3 list.wdl | iconv -f UTF-16LE -t UTF-8 | wc -l)"
check "word list: counter" "导出单词：$words" "$(cat err.txt)"
before=$(rows demo)
"$cli" --data-dir demo import --phonetic --meaning list.wdl >import.txt 2>&1
check "import: status" 0 $?
check "import: only updates" "新增Append: 0
更新Update: $words" "$(grep -v '^Update: ' import.txt)"
check "import: a line a word" "$words" "$(grep -c '^Update: ' import.txt)"
check "import: every row keeps its values" "$before" "$(rows demo)"

# The printout of the demo list: every word in order, Chinese and Cyrillic
# intact.
"$cli" --data-dir demo export --units none --pattern "Word NativeMeanings" --pdf demo.pdf >lines.txt 2>/dev/null
check "pdf: status" 0 $?
check "pdf: the lines on standard output as well" "$words" "$(wc -l <lines.txt)"
check "pdf: a PDF" 1 "$(pdfinfo demo.pdf | grep -c '^Pages:')"
# (pdftotext does not always see the blank between a short word and its
# meaning, so blanks and line ends are left out of the comparison.)
check "pdf: every word in order" "$(tr -d ' \n' <lines.txt)" "$(pdftotext demo.pdf - | tr -d ' \n\f')"
check "pdf: Cyrillic and Chinese" 1 "$(pdftotext demo.pdf - | grep -c '^я *我$')"

# The recording lists: a recording under its key, one by its stored name.
audio=$work/small/WordAudio
mkdir -p "$audio/б" "$audio/x"
: >"$audio/б/банан.mp3"
: >"$audio/x/water.mp3"
echo "update Words set WaveFileName = 'x/water' where Word = 'Вода';" | shell small
out=$("$cli" --data-dir "$work/small" export --index 9 --with-recording 2>err.txt)
check "with recording: status" 0 $?
check "with recording" "банан|$audio/б/банан.mp3
Вода|$audio/x/water.mp3" "$out"
check "with recording: counter" "导出有语音单词：2" "$(cat err.txt)"
out=$("$cli" --data-dir "$work/small" export --index 9 --no-recording --out none --type 5 2>err.txt)
check "without recording: the saved file's path" "none.txt" "$out"
check "without recording: UTF-8 file" "$(printf 'Банк\nбелый\nЁж\n')" "$(cat none.txt)"
check "without recording: counter" "导出无语音单词：3" "$(cat err.txt)"

# Refusals: bad arguments give 2, a file that cannot be written 1, and
# nothing is written.
before=$(rows small)
for args in "--units 15" "--type 6 --out x" "--type 1" "--pattern" "--no-recording --pattern Word" \
    "--bogus"; do
    # shellcheck disable=SC2086
    "$cli" --data-dir small export $args >/dev/null 2>err.txt
    check "bad arguments '$args': status 2" 2 $?
done
"$cli" --data-dir small export --out no/such/folder/list --type 1 >out.txt 2>err.txt
check "unwritable file: status 1" 1 $?
check "unwritable file: one line on standard error" 1 "$(wc -l <err.txt)"
check "unwritable file: nothing on standard output" "" "$(cat out.txt)"
: >keep.pdf
echo "old" >keep.txt
"$cli" --data-dir small export --out keep --type 1 --pdf no/such/folder/x.pdf >/dev/null 2>err.txt
check "unprintable PDF: status 1" 1 $?
check "unprintable PDF: the saved file untouched" "old" "$(cat keep.txt)"
check "refusals: rows as before" "$before" "$(rows small)"

[ "$failures" -eq 0 ]
