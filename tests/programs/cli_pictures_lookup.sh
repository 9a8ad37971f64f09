#!/usr/bin/env bash
# quorvel-cli picture stores only real pictures, as JPEG, under one spelling;
# quorvel-cli lookup-url builds the web lookup's addresses.
set -u
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, expected, actual
    if [ "$3" = "$2" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
d="$work/d"
mkdir -p "$d"
"$cli" --data-dir "$d" picture собака >/dev/null # seeds the folder
pics="$d/WordImage/с"

# A PNG becomes a JPEG of its size under the ".JPG" name.
ffmpeg -loglevel error -f lavfi -i color=red:s=300x100 -frames:v 1 "$work/red.png"
out=$("$cli" --data-dir "$d" picture собака --put 1 "$work/red.png")
check "put prints the path" "$pics/собака_1.JPG" "$out"
check "stored as JPEG of the PNG's size" "mjpeg,300,100" \
    "$(ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 "$pics/собака_1.JPG")"
before=$(md5sum <"$pics/собака_1.JPG")

# Files that are no picture change nothing.
echo "just text" >"$work/t.txt"
printf '<html><body><img src="a.jpg"></body></html>' >"$work/page.html"
: >"$work/empty.png"
for f in t.txt page.html empty.png; do
    out=$("$cli" --data-dir "$d" picture собака --put 1 "$work/$f" 2>"$work/err")
    rc=$?
    check "$f refused" "1|0|1" "$rc|$(printf %s "$out" | wc -c)|$(wc -l <"$work/err")"
    check "$f keeps the old picture" "$before" "$(md5sum <"$pics/собака_1.JPG")"
done

# An existing lower-case spelling is replaced, not doubled.
mv "$pics/собака_1.JPG" "$pics/собака_1.jpg"
ffmpeg -loglevel error -f lavfi -i color=blue:s=64x48 -frames:v 1 "$work/blue.png"
"$cli" --data-dir "$d" picture собака --put 1 "$work/blue.png" >/dev/null
check "one spelling left" "собака_1.JPG" "$(ls "$pics" | grep -i '^собака_1' | paste -sd'|')"
"$cli" --data-dir "$d" picture собака --put 3 "$work/red.png" >/dev/null
check "listing" "1|$pics/собака_1.JPG|64|48;3|$pics/собака_3.JPG|300|100" \
    "$("$cli" --data-dir "$d" picture собака | tr '\t' '|' | paste -sd';')"
"$cli" --data-dir "$d" picture собака --remove 1
check "removed" "3" "$("$cli" --data-dir "$d" picture собака | cut -f1 | paste -sd' ')"
"$cli" --data-dir "$d" picture собака --put 5 "$work/red.png" 2>/dev/null
check "slot 5 is a bad argument" "2" "$?"

# Web lookup addresses.
url() { "$cli" --data-dir "$d" lookup-url "$@"; }
check "windows-1251" "http://x.ru/?q=%F1%EE%E1%E0%EA%E0" \
    "$(url --language 0 --charset windows-1251 --template 'http://x.ru/?q=*' собака)"
check "hostile word on utf-8" "http://x.ru/?q=%61%26%62%3D%63%23%64" \
    "$(url --template 'http://x.ru/?q=*' 'a&b=c#d')"
check "template ending in =" "http://x.ru/?a=*&q=%D0%B4%D0%B0" \
    "$(url --template 'http://x.ru/?a=*&q=' да)"
check "empty word" "about:blank" "$(url --template 'http://x.ru/?q=*' '')"
check "shipped favourite" "https://ru.wiktionary.org/w/index.php?search=%D0%B4%D0%B0" \
    "$(url --favourite 维基词典 да)"
# Settings of the test's own: 21 favourites.
{
    printf '[SearchWordOnWeb]\r\n'
    printf '维基=维基  https://ru.wiktionary.org/w/index.php?search=*\r\n'
    printf '沪江=沪江  http://dict.hjenglish.com/jp/jc/*\r\n'
    for i in $(seq 3 21); do printf 'S%s=S%s  http://s%s.example/?q=*\r\n' "$i" "$i" "$i"; done
} >"$d/Quorvel.ini"
check "https favourite" "https://ru.wiktionary.org/w/index.php?search=%D0%B4%D0%B0" \
    "$(url --favourite 维基 да)"
check "favourite's name as caption" "http://dict.hjenglish.com/jp/jc/%u732b" \
    "$(url --language 7 --favourite 沪江 猫)"
check "twentieth favourite" "http://s20.example/?q=%78" "$(url --favourite S20 x)"
url --favourite S21 x >/dev/null 2>&1
check "21st favourite unknown" "2" "$?"
url --favourite nothing x >/dev/null 2>&1
check "unknown favourite" "2" "$?"
out=$(url --charset iso-8859-1 --template 'http://x.ru/?q=*' собака 2>"$work/err")
check "failed conversion" "1||Invalid ISO-8859-1 sequence of Unicode code point 1089" \
    "$?|$out|$(cat "$work/err")"
exit $((failures > 0))
