#!/usr/bin/env bash
# quorvel-cli level grades a word as the level keys do; list --filter K keeps
# the words of level filter item K. A word without a level (NULL or empty) has
# none of the three: the "is" items drop it, the "is not" items keep it.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: cli_level.sh quorvel quorvel-cli fixtures libquorvelsql}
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
shell() { # SQL on standard input, with the program's collation loaded
    { printf '.load "%s"\n' "${ext%.*}"; cat; } | LD_PRELOAD=$preload sqlite3 -bail "$d/Quorvel.dll"
}
d=$work/d
mkdir -p "$d"
"$mkdb" --source "$fixtures/demo-small" --out "$d/Quorvel.dll" || exit 1

# The list in word order: банан Банк белый Вода Ёж (WordID 2 1 4 3 5).
check "level A" "$(printf 'Банк\tA')" "$("$cli" --data-dir "$d" level 1 A)"
check "level b in lower case" "$(printf 'банан\tB')" "$("$cli" --data-dir "$d" level 2 b)"
check "level C" "$(printf 'Вода\tC')" "$("$cli" --data-dir "$d" level 3 C)"
check "stored" "A B C" "$(echo "select LearnLevel from Words where WordID in (1,2,3) order by WordID;" | shell | paste -sd' ')"
# белый has no level and was edited; Ёж has an empty level.
echo "update Words set LearnLevel = NULL, IsChanged = 1 where WordID = 4;
update Words set LearnLevel = '', IsChanged = 0 where WordID = 5;" | shell

expected=("Банк" "банан" "Вода" "банан белый Вода Ёж" "банан Банк белый Ёж" "Банк белый Вода Ёж" "белый")
for k in 0 1 2 3 4 5 6; do
    check "filter $k" "${expected[$k]}" \
        "$("$cli" --data-dir "$d" list --index 16 --sort 0 --filter $k | cut -f2 | paste -sd' ')"
done
check "filter with a letter" "Банк белый" \
    "$("$cli" --data-dir "$d" list --index 16 --letter Б --filter 5 | cut -f2 | paste -sd' ')"
check "filter in reversed order" "Ёж Вода белый банан" \
    "$("$cli" --data-dir "$d" list --index 16 --sort 1 --filter 3 | cut -f2 | paste -sd' ')"

status() { "$cli" --data-dir "$d" "$@" >/dev/null 2>"$work/err"; echo $?; }
check "unknown WordID" "1" "$(status level 999 A)"
check "one line saying why" "1" "$(wc -l <"$work/err")"
check "bad level" "2" "$(status level 1 D)"
check "bad WordID" "2" "$(status level x A)"
check "missing level" "2" "$(status level 1)"
check "filter item out of range" "2" "$(status list --filter 7)"
check "filter without item" "2" "$(status list --filter)"
check "refused jobs change nothing" "A B C" "$(echo "select LearnLevel from Words where WordID in (1,2,3) order by WordID;" | shell | paste -sd' ')"
exit $((failures > 0))
