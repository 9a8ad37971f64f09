#!/usr/bin/env bash
# quorvel-cli practice-words, selftest and choice: the words the practice
# windows take, the self-test driven by keypad keys and the multiple choice
# driven by answers, on a small list and on the demo list.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: cli_practice.sh quorvel quorvel-cli fixtures libquorvelsql}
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
words() { # data folder, then rows "WordID|Word|NativeMeanings|WaveFileName"
    local dir=$1; shift
    mkdir -p "$dir"
    "$mkdb" --source "$fixtures/demo-small" --out "$dir/Quorvel.dll" || exit 1
    { echo "delete from Words;"
      for row in "$@"; do
          IFS='|' read -r id word meaning wave <<<"$row"
          echo "insert into Words (WordID, Word, NativeMeanings, WaveFileName, IsInCET_4) values ($id, '$word', nullif('$meaning', ''), nullif('$wave', ''), 1);"
      done; } | shell "$dir"
}
list=(--index 16 --sort 0)

d=$work/d
words "$d" "1|год|年|" "2|дом|房子|../../x" "3|идти (пешком)|走|" "4|кот|猫|" "5|мир|和平|" \
    "6|мир|世界|" "7|нос|鼻子|" "8|сон|梦|" "9|ухо||" "10|эра| |"
mkdir -p "$d/Audio"
touch "$d/x.mp3"

pw=$("$cli" --data-dir "$d" practice-words "${list[@]}")
check "practice words: those with meanings" "8" "$(printf '%s\n' "$pw" | wc -l)"
check "practice words: fields" "$(printf '3\tидти\tидти\t走\t\t\tttsAudio/идти.mp3')" "$(printf '%s\n' "$pw" | sed -n 3p)"
check "a stored name outside the audio folder is not used" "ttsAudio/дом.mp3" "$(printf '%s\n' "$pw" | awk -F'\t' '$1 == 2 { print $7 }')"

out=$("$cli" --data-dir "$d" selftest "${list[@]}")
check "selftest without keys" "单词总数：10  学习单词：2  " "$out"
out=$("$cli" --data-dir "$d" selftest "${list[@]}" ++++++++)
check "sequential order is the list's" "$(printf '%s\n' "$pw" | cut -f1 | paste -sd' ')" \
    "$(printf '%s\n' "$out" | head -8 | cut -f2 | paste -sd' ')"
check "the end message after the last word" "当前列表中单词已经全部测试完!   " "$(printf '%s\n' "$out" | sed -n 9p)"
out=$("$cli" --data-dir "$d" selftest "${list[@]}" +++++++++); status=$?
check "one key more repeats the end message" "11 2" "$(printf '%s\n' "$out" | wc -l) $(printf '%s\n' "$out" | grep -c '全部测试完')"
check "and exits 0" "0" "$status"
check "skipping writes no level" "0" "$(echo "select count(*) from Words where LearnLevel is not null;" | shell "$d")"

out=$("$cli" --data-dir "$d" selftest "${list[@]}" ++1+12)
check "keys and levels" "$(printf '3\t3\tидти\t1\tA\n5\t5\tмир\t1\tA\n6\t6\tмир\t2\tC')" \
    "$(printf '%s\n' "$out" | awk -F'\t' 'NF == 5 && $4 != "+"')"
check "levels on the asked rows" "||A||A|C" \
    "$(echo "select group_concat(coalesce(LearnLevel, ''), '|') from (select LearnLevel from Words where WordID <= 6 order by WordID);" | shell "$d")"
check "a key after the end writes nothing more" "A" "$(echo "select LearnLevel from Words where WordID = 3;" | shell "$d")"

for seed in 1 2 3 4 5; do
    out=$("$cli" --data-dir "$d" selftest "${list[@]}" --seed $seed --set DispStyle=1 ++++++++)
    check "random order asks each word once (seed $seed)" "1 2 3 4 5 6 7 8" \
        "$(printf '%s\n' "$out" | head -8 | cut -f2 | sort -n | paste -sd' ')"
done
check "--set is not written" "no" "$( [ -e "$d/Game.ini" ] && echo yes || echo no)"

status() { "$cli" --data-dir "$@" >"$work/out" 2>"$work/err"; echo $?; }
words "$work/one" "1|год|年|"
check "one word: selftest refused" "1" "$(status "$work/one" selftest "${list[@]}" 1)"
check "refusal: nothing written" "0" "$(wc -c <"$work/out")"
check "refusal: the message" "词库没有打开或单词太少, 不适合测试, 请重新选择   " "$(cat "$work/err")"
check "bad key" "2" "$(status "$d" selftest 3)"
check "bad seed" "2" "$(status "$d" selftest --seed x)"
check "bad --set" "2" "$(status "$d" choice --set Key)"
check "bad answer" "2" "$(status "$d" choice ABX)"

words "$work/four" "1|год|年|" "2|дом|房子|" "3|кот|猫|" "4|нос|鼻子|"
out=$("$cli" --data-dir "$work/four" choice "${list[@]}" --seed 7 A)
check "choice on four words: one question" "1" "$(printf '%s\n' "$out" | grep -c $'^1\t')"
check "then the end message" "当前列表中单词已经全部测试完!   " "$(printf '%s\n' "$out" | sed -n 2p)"
check "three words: choice refused" "1" "$(status "$work/one" choice "${list[@]}")"

# The demo list: 500 questions skipped one after the other.
demo=$work/demo
mkdir -p "$demo"
"$cli" --data-dir "$demo" practice-words >"$work/words"
answers=$(printf 'S%.0s' $(seq 500))
"$cli" --data-dir "$demo" choice --seed 11 "$answers" >"$work/choice1"
"$cli" --data-dir "$demo" choice --seed 11 "$answers" >"$work/choice2"
check "one seed, the same bytes" "same" "$(cmp -s "$work/choice1" "$work/choice2" && echo same || echo differ)"
check "500 questions" "500" "$(grep -c $'\t跳过$' "$work/choice1")"
verdict=$(awk -F'\t' '
    NR == FNR { meaning[$1] = $4; left[$4]++; next }
    NF == 10 {
        right = index("ABCD", $8) + 3
        if (substr($right, 4) != meaning[$2]) bad = bad " right:" $1
        for (k = 4; k <= 7; k++)
            if (k != right && !(left[substr($k, 4)] > 0)) bad = bad " asked:" $1
        left[meaning[$2]]--
        count[$8]++
    }
    END {
        chi = 0
        for (l in count) chi += (count[l] - 125) ^ 2 / 125
        # 16.27: the 0.1 % point of chi-square with three degrees of freedom.
        printf "%s %s", (bad == "" ? "ok" : bad), (chi < 16.27 ? "uniform" : "skewed " chi)
    }' "$work/words" "$work/choice1")
check "right options show their meaning, distractors are not yet asked, letters uniform" "ok uniform" "$verdict"
check "score line" "正确：0   错误：0" "$(tail -1 "$work/choice1")"

out=$("$cli" --data-dir "$work/four" choice "${list[@]}" --reverse --seed 3 A)
check "reversed: the meaning is asked" "年" "$(printf '%s\n' "$out" | head -1 | cut -f3)"
exit $((failures > 0))
