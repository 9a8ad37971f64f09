#!/usr/bin/env bash
# quorvel-cli morphemes and roots on the demo data, a root holding a quote,
# and the program started with the tip of the day on, under every skin.
set -u
quorvel=$1
cli=$2
ext=${4:?usage: cli_roots.sh quorvel quorvel-cli fixtures libquorvelsql}
# An extension built with the sanitizers needs their runtimes loaded first.
preload=$(ldd "$ext" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd:)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
demo=$work/demo
mkdir -p "$demo"
sorted() { sort | paste -sd' '; }

out=$("$cli" --data-dir "$demo" morphemes выходить) || { echo "FAIL morphemes status"; exit 1; }
check "factor lines first" "-->" "$(head -n1 <<<"$out" | awk '{print $2}')"
check "factors" "вы ить ть ход" "$(grep ' --> ' <<<"$out" | cut -d' ' -f1 | sort -u | sorted)"
check "words" "вы выход ходить" "$(grep ' ==> ' <<<"$out" | cut -d' ' -f1 | sort -u | sorted)"
check "no word line before a factor line" "" \
    "$(awk '/ ==> /{w=1} / --> /{if (w) print "late"}' <<<"$out")"
check "a line in full" "1" "$(grep -cx 'ход --> 走' <<<"$out")"
out=$("$cli" --data-dir "$demo" morphemes землетрясение)
check "six morphemes, no words" "6 0" "$(grep -c ' --> ' <<<"$out") $(grep -c ' ==> ' <<<"$out")"
check "two characters: nothing" "" "$("$cli" --data-dir "$demo" morphemes до)"
check "31 characters: nothing" "" "$("$cli" --data-dir "$demo" morphemes "$(printf 'ход%.0s' {1..10})х")"
check "30 characters: analysed" "1" \
    "$("$cli" --data-dir "$demo" morphemes "$(printf 'ход%.0s' {1..10})" | grep -cx 'ход --> 走')"

out=$("$cli" --data-dir "$demo" roots выходить)
check "root line" "$(printf 'ход\t走\t\t')" "$(head -n1 <<<"$out")"
check "same-root words include the word" "1" "$(tail -n +2 <<<"$out" | cut -f2 | grep -cx выходить)"
check "same-root lines are id and word" "" \
    "$(tail -n +2 <<<"$out" | awk -F'\t' 'NF != 2 || $1 !~ /^[0-9]+$/ || $2 == ""')"
all=$("$cli" --data-dir "$demo" roots --range 11111111111111111111 выходить | tail -n +2 | wc -l)
none=$("$cli" --data-dir "$demo" roots --range 00000000000000000000 выходить | tail -n +2 | wc -l)
check "all and none are the same range" "$all" "$none"
check "a word without roots" "$(printf '\t\t\t')" "$("$cli" --data-dir "$demo" roots а | head -n1)"
"$cli" --data-dir "$demo" roots нетслова >"$work/out" 2>"$work/err"
check "unknown word: status" "1" "$?"
check "unknown word: one line" "1 0" "$(wc -l <"$work/err") $(wc -c <"$work/out")"
"$cli" --data-dir "$demo" roots --range 0101 вода >/dev/null 2>&1
check "bad range" "2" "$?"
"$cli" --data-dir "$demo" morphemes >/dev/null 2>&1
check "no word" "2" "$?"

# A root holding a quote (imported data) is a value like any other.
printf '%s\n' ".load \"${ext%.*}\"" "update Words set Root = 'ход''' where Word = 'выход';" \
    "insert into FactorGroup (GroupID, Class, FactorString, NativeMeanings) values (900, 'R', 'ход''-', '撇号根');" \
    "insert into WordFactor (GroupID, Factor) values (900, 'ход''');" >"$work/quote.sql"
command -v sqlite3 >/dev/null || { echo "FAIL no sqlite3 shell (scripts/install-deps.sh installs it)"; exit 1; }
LD_PRELOAD=$preload sqlite3 -bail "$demo/Quorvel.dll" <"$work/quote.sql" || failures=$((failures + 1))
out=$("$cli" --data-dir "$demo" roots выход 2>&1)
check "quoted root's meaning" "$(printf "ход'\t撇号根\t\t")" "$(head -n1 <<<"$out")"
check "quoted root's words" "выход" "$(tail -n +2 <<<"$out" | cut -f2 | sorted)"

# The tip of the day at start does not keep the program from ending, under
# any skin.
for skin in 0 1 2 3; do
    dir=$work/skin$skin
    mkdir -p "$dir"
    "$cli" --data-dir "$dir" morphemes вода >/dev/null
    printf '[Run]\nShowTipAtStartUp=1\nUseSkin=1\nSkinIndex=%s\nStyleType=0\n' "$skin" >"$dir/Quorvel.ini"
    timeout 60 "$quorvel" --data-dir "$dir" --exit-after 0 --screenshot "$dir/shot.png" >/dev/null 2>&1
    check "skin $skin: ends by itself" "0" "$?"
    check "skin $skin: screenshot" "yes" "$([ -s "$dir/shot.png" ] && echo yes)"
done
[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
