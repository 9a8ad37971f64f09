#!/usr/bin/env bash
# With libquorvelsql loaded, the sqlite3 shell compares, sorts and updates the
# words of a word database as the program does, in the order its indexes were
# built with.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: sqlite_ext.sh quorvel quorvel-cli fixtures libquorvelsql}
mkdb=$(dirname "$1")/quorvel-mkdb
command -v sqlite3 >/dev/null || { echo "FAIL no sqlite3 shell (scripts/install-deps.sh installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
# An extension built with the sanitizers needs their runtimes loaded first.
preload=$(ldd "$ext" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd:)
# shell DATABASE: runs the SQL on standard input after loading the extension
# the way a learner does, by its name without the file suffix; one line a row.
shell() {
    { printf '.load "%s"\n' "${ext%.*}"; cat; } | LD_PRELOAD=$preload sqlite3 -bail "$1" | paste -sd' '
}
list() { # data folder, list arguments: the words quorvel-cli list prints
    "$cli" --data-dir "$1" list "${@:2}" | cut -f2 | paste -sd' '
}

d=$work/russian
mkdir -p "$d"
"$mkdb" --source "$fixtures/demo-small" --out "$d/Quorvel.dll" || exit 1
printf '[Run]\r\nWordListIndex=16\r\nSortStyle=0\r\n' >"$d/Quorvel.ini"

letter=$(shell "$d/Quorvel.dll" <<<"select Word from Words where Word >= 'б' and Word < 'в' order by Word;")
check "letter range as quorvel-cli lists it" "$(list "$d" --letter Б)" "$letter"
check "letter range, case ignored" "банан Банк белый" "$letter"

plan=$(shell "$d/Quorvel.dll" <<<"explain query plan update Words set LearnLevel='A' where Word='банк';")
case $plan in *"USING INDEX Words_Word (Word=?)"*) echo "ok   update finds the word by its index" ;;
*) echo "FAIL update does not use the word index: $plan"; failures=$((failures + 1)) ;; esac
changed=$(shell "$d/Quorvel.dll" <<<"update Words set LearnLevel='A' where Word='банк'; select changes(); pragma integrity_check;")
check "update of one word, indexes intact" "1 ok" "$changed"
printf '[Run]\r\nWordListIndex=16\r\nSortStyle=0\r\nLastWordSetCondition= and LearnLevel =  '"'"'A'"'"'\r\n' >"$d/Quorvel.ini"
check "the program sees the update" "Банк Вода" "$(list "$d")"

functions=$(shell "$d/Quorvel.dll" <<<"select IIf(Len(Word) > 4, 'long', 'short'), InStr(Word, 'НК'), LangStartsWith(Word, 'БА'), JetIsNull(MemoryHelp) from Words where Word = 'банк';")
check "Access functions and LangStartsWith" "short|3|1|1" "$functions"

# Croatian order: "č" and "ć" are letters of their own after "c". The program
# rebuilt the indexes in that order when it opened the file with LanguageId 24.
d=$work/croatian
mkdir -p "$d"
"$mkdb" --source "$fixtures/croatian-small" --out "$d/Quorvel.dll" || exit 1
printf '[Run]\r\nLanguageId=24\r\nWordListIndex=16\r\nSortStyle=0\r\n' >"$d/Quorvel.ini"
expected=$(list "$d")
sorted=$(shell "$d/Quorvel.dll" <<<"create temp table t as select Word from Words; select Word from t order by Word collate LANGTEXT;")
check "the language the indexes were built with" "$expected" "$sorted"
case $sorted in "cesta čaj ćevapi ćup"*) echo "ok   Croatian order" ;;
*) echo "FAIL not in Croatian order: $sorted"; failures=$((failures + 1)) ;; esac

# A file that records no order gets the program's default, Russian.
sorted=$(shell "$work/plain.db" <<<"create table Words (Word TEXT COLLATE LANGTEXT); insert into Words values ('ж'), ('Ё'), ('е'); select Word from Words order by Word;")
check "Russian order without a record" "е Ё ж" "$sorted"
exit $((failures > 0))
