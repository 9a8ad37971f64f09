#!/usr/bin/env bash
# quorvel-cli match and spell: the matching game's deal, clicks and solver on
# a fake clock, and the spelling game's tiles, drops and line check.
set -u
export LC_ALL=C.UTF-8
cli=$2
fixtures=$3
ext=${4:?usage: cli_games.sh quorvel quorvel-cli fixtures libquorvelsql}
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
    { printf '.load "%s"\n' "${ext%.*}"; cat; } | LD_PRELOAD=$preload sqlite3 -bail "$1/Quorvel.dll"
}
words() { # data folder, then words (each its own meaning)
    local dir=$1; shift
    mkdir -p "$dir"
    "$mkdb" --source "$fixtures/demo-small" --out "$dir/Quorvel.dll" || exit 1
    { echo "delete from Words;"; local id=1
      for w in "$@"; do echo "insert into Words (WordID, Word, NativeMeanings, IsInCET_4) values ($id, '$w', '意思$id', 1);"; id=$((id + 1)); done
    } | shell "$dir"
}
status() { "$cli" --data-dir "$@" >"$work/out" 2>"$work/err"; echo $?; }

demo=$work/demo
mkdir -p "$demo"
m=(--data-dir "$demo" match --seed 5 --set ShowStyle=1)
"$cli" "${m[@]}" >"$work/deal"
check "pass 1 allows 119000 ms" "$(printf '第1关  剩余时间:\t119000')" "$(head -1 "$work/deal")"
check "pass 30 allows 90000 ms" "90000" "$("$cli" "${m[@]}" --set CurrentPass=30 | head -1 | cut -f2)"
check "words in cards 1 to 10" "WWWWWWWWWWMMMMMMMMMM" "$(sed -n '2,21p' "$work/deal" | cut -f3 | paste -sd '')"
check "card k and card 21 - k share the word" "ok" "$(sed -n '2,21p' "$work/deal" | awk -F'\t' '
    { id[$1] = $4; tag[$1] = $2 } END { r = "ok"; for (k = 1; k <= 10; k++) if (id[k] != id[21 - k] || tag[k] != k || tag[21 - k] != 21 - k) r = "bad " k; print r }')"
for seed in 1 2 3; do
    sed_out=$("$cli" --data-dir "$demo" match --seed $seed | sed -n '2,21p' | awk -F'\t' '$3 == "M" { printf "%s\t%s\n", $4, $5 }')
    bad=0
    while IFS=$'\t' read -r id text; do
        stored=$(echo "select trim(NativeMeanings) from Words where WordID = $id;" | shell "$demo")
        [ "$stored" = "$text" ] || bad=$((bad + 1))
    done <<<"$sed_out"
    check "meaning cards show their word's meaning (seed $seed)" "0" "$bad"
done

clicks() { "$cli" "${m[@]}" --clicks "$1" | grep '^click' | cut -f3,4 | paste -sd' '; }
check "a word and its meaning" "Click	20 Click	18" "$(clicks 1,20)"
check "a card clicked twice plays nothing" "Click	20 -	20" "$(clicks 3,3)"
check "the fifth wrong pair plays error" "Click	20 wrong	20 wrong	20 wrong	20 wrong	20 error	20 wrong	20" "$(clicks 1,2,1,2,1,2,1)"
check "the word's meaning after a wrong meaning is judged against it" "Click	20 wrong	20 wrong	20" "$(clicks 1,19,20)"
all=$(for k in $(seq 1 10); do printf '%s,%s,' $k $((21 - k)); done)
check "the last pair plays Click and Victory" "$(printf 'Click+Victory\t0')" "$("$cli" "${m[@]}" --clicks "${all%,}" | grep '^click' | tail -1 | cut -f3,4)"

solve=$("$cli" "${m[@]}" --solve --set Voice=0)
check "solver: a pair every 3 s" "3000 6000 9000 12000 15000 18000 21000 24000 27000 30000" \
    "$(printf '%s\n' "$solve" | awk -F'\t' '$1 == "pair" { print $2 }' | paste -sd' ')"
check "solver: cleared at 31000" "$(printf 'cleared\t31000')" "$(printf '%s\n' "$solve" | grep '^cleared')"
out=$("$cli" "${m[@]}" --solve --set Voice=0 --set CurrentPass=120)
check "pass 120 times out at the first tick" "0 1" "$(printf '%s\n' "$out" | grep -c '^pair') $(printf '%s\n' "$out" | grep -c '游戏超时结束')"

words "$work/few" $(for i in $(seq 1 29); do printf 'w%02d ' $i; done)
check "29 words: match refused" "1" "$(status "$work/few" match --index 16)"
check "refused: nothing written" "0" "$(wc -c <"$work/out")"
words "$work/nine" $(for i in $(seq 1 30); do printf 'w%02d ' $i; done)
echo "update Words set NativeMeanings = NULL where WordID > 9;" | shell "$work/nine"
check "30 rows but 9 words with meanings: refused" "1" "$(status "$work/nine" match --index 16)"
check "with the window's message" "词库没有打开或单词太少, 不适合游戏, 请重新选择   " "$(cat "$work/err")"
check "bad click" "2" "$(status "$demo" match --clicks 0,21)"

s=$work/spell
words "$s" "кот" "молоко" "я" "добрый день"
sp=(--data-dir "$s" spell --index 16 --sort 0 --seed 3)
# Word order: добрый день, кот, молоко, я.
out=$("$cli" "${sp[@]}" --entry 1)
check "the entry line" "$(printf '1\t1\tкот\t意思1')" "$(printf '%s\n' "$out" | head -1)"
check "lefts are multiples of 760 div (n + 1), tops 200" "190 200|380 200|570 200" \
    "$(printf '%s\n' "$out" | sed -n '2,4p' | cut -f3,4 | sort -n | tr '\t' ' ' | paste -sd'|')"
# Drops that lay the tiles in the word's order, at the tops given.
drops() { # word, tops...
    local word=$1 letters="" i c; shift
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}; [ "$c" = " " ] && c="␣"; letters="$letters $c"
    done
    printf '%s\n' "$out" | sed 1d | awk -F'\t' -v letters="$letters" -v tops="$*" '
        { tile[$1] = $2; n = $1 }
        END {
            split(tops, top, " ")
            len = split(letters, ch, " ")
            for (p = 1; p <= len; p++) {
                c = ch[p]
                for (k = 1; k <= n; k++) if (!used[k] && tile[k] == c) { used[k] = 1; break }
                printf "%d=%d,%d ", k, 10 + 45 * p, (p in top) ? top[p] : 100
            }
        }'
}
last() { printf '%s\n' "$1" | tail -1 | cut -f5; }
check "tops 20 apart solve" "solved" "$(last "$("$cli" "${sp[@]}" --entry 1 $(drops кот 100 120 110))")"
check "tops 21 apart do not" "-" "$(last "$("$cli" "${sp[@]}" --entry 1 $(drops кот 100 121 110))")"
out=$("$cli" "${sp[@]}" --entry 2)
check "either of two equal letters fits" "solved" "$(last "$("$cli" "${sp[@]}" --entry 2 $(drops молоко))")"
out=$("$cli" "${sp[@]}" --entry 0)
check "добрый день is solvable" "solved" "$(last "$("$cli" "${sp[@]}" --entry 0 $(drops 'добрый день'))")"
check "a blank has a visible tile" "1" "$(printf '%s\n' "$out" | sed 1d | grep -c $'\t␣\t')"
check "a one-letter word is solved anywhere, the drop clamped" "$(printf 'drop\t1\t0\t340\tsolved')" \
    "$("$cli" "${sp[@]}" --entry 3 1=-50,9999 | tail -1)"
auto=$("$cli" "${sp[@]}" --entry 1 --auto --tile 40x60)
check "--auto lines the tiles up in the middle" "320 140|360 140|400 140" \
    "$(printf '%s\n' "$auto" | sed -n '5,7p' | cut -f3,4 | sort -n | tr '\t' ' ' | paste -sd'|')"
check "--board and --tile" "$(printf '1\t1\tкот\t意思1')" "$("$cli" "${sp[@]}" --entry 1 --board 400x300 --tile 20x30 | head -1)"
check "bad entry" "2" "$(status "$s" spell --index 16 --entry 9)"
check "bad board" "2" "$(status "$s" spell --board 10)"
check "bad tile" "2" "$(status "$s" spell --index 16 99=1,1)"
words "$work/long" "$(printf 'а%.0s' $(seq 31))"
check "only a word too long: refused" "1" "$(status "$work/long" spell --index 16)"
exit $((failures > 0))
