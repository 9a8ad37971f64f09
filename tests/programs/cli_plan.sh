#!/usr/bin/env bash
# quorvel-cli plan, group and lessons on the demo data: a 20-day plan of the
# whole list, the units due on a day and their words, the review window's
# texts, catching up on missed days, refusals that leave WordUnit.ini as it
# was, and units that cannot be read.
set -u
cli=$2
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
plan=$d/WordUnit.ini
# The plan file as text: the program writes a new one as UTF-16LE and keeps
# the encoding of one edited here.
plantext() {
    if [ "$(head -c2 "$plan" | od -An -tx1 | tr -d ' \n')" = "fffe" ]; then
        iconv -f UTF-16 -t UTF-8 "$plan"
    else
        cat "$plan"
    fi | tr -d '\r'
}
# Sets a key of the plan file (written back as UTF-8, which the program reads).
setkey() { # key, value
    plantext | sed "s/^$1=.*/$1=$2/" >"$work/plan.ini" && cp "$work/plan.ini" "$plan"
}

# A new data folder is seeded with the demo words and settings.
q plan generate --list 9 --days 20 --today 2024-03-01 >"$work/units" 2>"$work/err"
check "generate" "0" "$?"
check "twenty units" "20" "$(wc -l <"$work/units")"
check "unit 1" "$(printf '1\t1\t30\tа\tважный')" "$(head -1 "$work/units")"
check "last unit ends at the last word" "586" "$(tail -1 "$work/units" | cut -f3)"
check "plan day 14" "Unit1, Unit8, Unit11, Unit13, Unit14" "$(plantext | sed -n 's/^D14=//p')"
check "generation never writes Quorvel.ini" "FFFE" "$(head -c2 "$d/Quorvel.ini" | od -An -tx1 | tr -d ' \n' | tr a-f A-F)"
cp "$d/Quorvel.ini" "$work/settings.before"

# The words of units (WordID and Word) in list order: the list in the
# plan's order, numbered, and the units' record ranges from generation.
unitwords() {
    q list --index 9 --sort 0 | awk -F'\t' '{ print NR "\t" $0 }' >"$work/list"
    for u in "$@"; do
        awk -F'\t' -v u="$u" '$1 == u { print $2, $3 }' "$work/units"
    done | while read -r first last; do
        awk -F'\t' -v a="$first" -v b="$last" '$1 >= a && $1 <= b' "$work/list"
    done | sort -t$'\t' -k1,1n -u | cut -f2,3
}

q plan due --today 2024-03-14 >"$work/due"
check "plan day" "$(printf 'PlanDay\t14')" "$(sed -n 1p "$work/due")"
check "units due" "$(printf 'Units\t1,8,11,13,14')" "$(sed -n 2p "$work/due")"
check "their words in word order" "$(unitwords 1 8 11 13 14)" "$(tail -n +3 "$work/due")"
check "150 words" "150" "$(tail -n +3 "$work/due" | wc -l)"
check "☆☆ leaves out the day's new unit" "$(printf 'Units\t1,8,11,13')" \
    "$(q plan due --today 2024-03-14 --select ☆☆ | sed -n 2p)"
check "one unit" "$(unitwords 7)" "$(q plan due --today 2024-03-14 --select 7 | tail -n +3)"

q plan due --today 2024-04-04 --window >"$work/window"
check "expired plan" "学习计划已经过期 15 天！" "$(head -1 "$work/window")"
check "capped at the last day" "已经进入第20天, 继续努力哟！" "$(grep -m1 '已经进入' "$work/window")"

# OK in the review window on day 4, then nothing until day 8: the units due
# on days 5 to 7 and not on day 8 are to catch up.
setkey LastStudyDay 4
check "catch-up units" "$(printf 'Units\t1,3,4,6')" "$(q plan due --today 2024-03-08 --select 补习 | sed -n 2p)"
check "catch-up words" "$(unitwords 1 3 4 6)" "$(q plan due --today 2024-03-08 --select 补习 | tail -n +3)"
check "menu ends with the catch-up and the settings" \
    "$(printf '0\t-\n-3\t  补习\n0\t-\n0\t设置(&S)')" "$(q plan menu --today 2024-03-08 | tail -4)"
check "menu of day 8" "$(printf '8\t  ☆☆\n8\t  ★☆\n0\t全部单词  \n1\t     1\n2\t☆   2')" \
    "$(q plan menu --today 2024-03-08 | head -5)"
check "the window counts the missed words" "◇◇ 前几天漏掉的单词：120" \
    "$(q plan due --today 2024-03-08 --window | grep '◇◇')"

# Refused: the message, and WordUnit.ini unchanged byte for byte.
cp "$plan" "$work/plan.before"
for args in "plan generate --list 9 --days abc" "plan generate --list 9 --days 2.5" \
    "plan generate --list 9 --words x" "group 0" "group abc --index 9"; do
    # shellcheck disable=SC2086
    check "refused: $args" "1" "$(status $args)"
    check "message: $args" "error: 错误: 请输入大于0的整数！" "$(cat "$work/err")"
    check "unchanged: $args" "same" "$(cmp -s "$plan" "$work/plan.before" && echo same)"
done
check "lessons only where the list has them" "1" "$(status plan generate --list 0 --days 5 --order 3)"
check "fewer rows than days" "1" "$(status plan generate --list 9 --words 1 --order 3)"
check "  its message" "error: 错误: 不能生成学习计划！     请选择按课程排序或选择其它词库！" "$(cat "$work/err")"
check "still unchanged" "same" "$(cmp -s "$plan" "$work/plan.before" && echo same)"
check "settings never written" "same" "$(cmp -s "$d/Quorvel.ini" "$work/settings.before" && echo same)"

# Days 0 is a one-day plan, as typing 0 does.
check "days 0" "$(printf '1\t1\t586\tа\tясный')" "$(q plan generate --list 9 --days 0 --today 2024-03-01)"

# In random order a unit that is no range of numbers opens no word, and no
# error either.
q plan generate --list 9 --days 10 --order 2 --today 2024-03-01 >/dev/null
check "random numbers bound the units" "yes" \
    "$(plantext | grep -Eq '^Unit 1=1[0-9]{6}-1[0-9]{6}$' && echo yes)"
setkey "Unit 1" abc-def
check "abc-def opens nothing" "0" "$(status plan due --today 2024-03-01 --select 1)"
check "  no word" "$(printf 'PlanDay\t1\nUnits\t1')" "$(cat "$work/out")"
check "  no error" "" "$(cat "$work/err")"
check "  nor in the window" "0" "$(status plan due --today 2024-03-02 --window)"

# Grouping and lessons.
check "six groups" "6" "$(q group 6 --index 9 | wc -l)"
check "lesson menu" "$(printf '0\t全部课程\n0\t-\n1\t第 1 课\n2\t第 2 课\n3\t第 3 课')" \
    "$(q lessons --index 9)"
check "lesson 2" "16 K02" "$(q lessons --index 9 --lesson 2 | cut -f3 | cut -c1-3 | sort | uniq -c | awk '{print $1, $2}')"

# Bad arguments.
for args in "plan due --select foo" "plan generate --days 3" "plan generate --list 9 --days 3 --words 2" \
    "plan due --today 2024-13-01" "plan menu --window" "lessons --lesson x" "group" "plan"; do
    # shellcheck disable=SC2086
    check "bad: $args" "2" "$(status $args)"
done
exit $((failures > 0))
