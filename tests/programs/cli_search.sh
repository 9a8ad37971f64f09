#!/usr/bin/env bash
# quorvel-cli search finds words as the search page does: a pattern of * and ?
# for most languages, the text anywhere for the languages searched so; the
# text is a value, never part of a statement.
set -u
cli=$2
fixtures=$3
ext=${4:?usage: cli_search.sh quorvel quorvel-cli fixtures libquorvelsql}
mkdb=$(dirname "$1")/quorvel-mkdb
command -v sqlite3 >/dev/null || { echo "FAIL no sqlite3 shell (scripts/install-deps.sh installs it)"; exit 1; }
# An extension built with the sanitizers needs their runtimes loaded first.
preload=$(ldd "$ext" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd:)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
# words DIR ARGS...: the found words on one line, then the count line.
words() {
    local out
    out=$("$cli" --data-dir "$1" search "${@:2}") || return
    printf '%s | %s' "$(grep -v '^找到' <<<"$out" | cut -f2 | paste -sd' ')" "$(tail -n1 <<<"$out")"
}
status() { "$cli" --data-dir "$1" search "${@:2}" >/dev/null 2>&1; echo $?; }

ru=$work/russian
mkdir -p "$ru"
"$mkdb" --source "$fixtures/demo-small" --out "$ru/Quorvel.dll" || exit 1
check "whole output" "$(printf '1\tБанк\n找到:1个单词.')" "$("$cli" --data-dir "$ru" search 'ба?к')"
check "fixed start, table order" "Банк банан белый | 找到:3个单词." "$(words "$ru" 'б*')"
check "capitals" "Банк банан | 找到:2个单词." "$(words "$ru" 'БА*')"
check "no wildcard: the whole word" "Вода | 找到:1个单词." "$(words "$ru" 'вОДа')"
check "meanings" "белый | 找到:1个单词." "$(words "$ru" --field meaning '*的')"
check "parts of speech" "Банк банан Вода Ёж | 找到:4个单词." "$(words "$ru" --field sex '名*')"
check "field word given" "" "$(words "$ru" --field word '名*' | cut -d'|' -f1 | tr -d ' ')"
check "nothing found" " | 找到:0个单词." "$(words "$ru" 'щ*')"

# Hostile texts find only themselves and change nothing.
snapshot() {
    { printf '.load "%s"\n' "${ext%.*}"
      echo "select count(*), group_concat(WordID || Word || ifnull(NativeMeanings, ''), '|') from Words;"
      echo "select group_concat(name) from sqlite_master;"; } | LD_PRELOAD=$preload sqlite3 -bail "$ru/Quorvel.dll"
}
before=$(snapshot)
case $before in 7\|1Банк银行*) ;; *) echo "FAIL snapshot: $before"; failures=$((failures + 1)) ;; esac
for text in "'" "%" "_" ";" "--" "'; DROP TABLE Words; --" "' or ''='" "*%*" "б%"; do
    check "hostile text $text" " | 找到:0个单词." "$(words "$ru" -- "$text")"
    check "hostile meaning $text" " | 找到:0个单词." "$(words "$ru" --field meaning -- "$text")"
done
check "database unchanged" "$before" "$(snapshot)"

# Japanese is searched by containment: the wildcards are dropped.
ja=$work/japanese
mkdir -p "$ja"
"$mkdb" --source "$fixtures/japanese-small" --out "$ja/Quorvel.dll" || exit 1
printf '[Run]\r\nLanguageId=7\r\n' >"$ja/Quorvel.ini"
check "star, kana, question mark" "カメラ | 找到:1个单词." "$(words "$ja" '*カ?')"
check "containment in meanings" "木 | 找到:1个单词." "$(words "$ja" --field meaning '树')"
check "containment, a quote" " | 找到:0个单词." "$(words "$ja" "'")"

check "no text" 2 "$(status "$ru")"
check "empty text" 2 "$(status "$ru" '')"
check "unknown field" 2 "$(status "$ru" --field noun 'б*')"
check "field without value" 2 "$(status "$ru" --field)"
check "two texts" 2 "$(status "$ru" 'б*' 'в*')"
check "unknown option" 2 "$(status "$ru" --fuzzy 'б*')"
"$cli" --data-dir "$ru" search 2>&1 >/dev/null | grep -q '^usage: quorvel-cli search' ||
    { echo "FAIL usage line"; failures=$((failures + 1)); }
exit $((failures > 0))
