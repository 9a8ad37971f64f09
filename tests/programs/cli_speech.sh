#!/usr/bin/env bash
# quorvel-cli voices, formats and speak-to-file: the speech server as the
# command line offers it, its files read back by ffprobe and by mp3info.
set -u
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        printf 'FAIL %s:\n got:\n%s\n expected:\n%s\n' "$1" "$3" "$2"
        failures=$((failures + 1))
    fi
}
tab=$'\t'

check "formats" "0${tab}8kBPS, 8kHz, Mono
1${tab}16kBPS, 11kHz, Mono
2${tab}32kBPS, 16kHz, Mono
3${tab}32kBPS, 22kHz, Mono
4${tab}64kBPS, 22kHz, Mono
5${tab}128kBPS, 44kHz, Mono" "$("$cli" formats)"

voices=$("$cli" voices)
check "voices: Russian and Mandarin" "ru cmn" \
    "$(printf '%s\n' "$voices" | awk -F'\t' '$2 == "ru" || $2 == "cmn" {print $2}' | sort -r | paste -sd' ')"
check "voices: numbered from 0, sorted, each once" "" \
    "$(printf '%s\n' "$voices" | LC_ALL=C awk -F'\t' '$1 != NR - 1 || $2 <= last {print "bad line " NR ": " $0} {last = $2}')"

# The default format renders a Russian word as the walkman export wants it.
"$cli" speak-to-file --format 2 "собака" dog.mp3
check "speak-to-file status" 0 $?
probe=$(ffprobe -v error -select_streams a:0 \
    -show_entries stream=codec_name,sample_rate,channels,bit_rate -of default=nw=1 dog.mp3)
check "ffprobe: MP3, 16 kHz, mono, 32 kbit/s" "codec_name=mp3
sample_rate=16000
channels=1
bit_rate=32000" "$probe"
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 dog.mp3)
check "longer than 0.3 s" 1 "$(awk -v d="$duration" 'BEGIN {print (d > 0.3) ? 1 : 0}')"
check "ends with an ID3v1 tag" TAG "$(tail -c 128 dog.mp3 | head -c 3)"
line=$("$cli" mp3info dog.mp3)
check "mp3info: valid, 32, 16000, Mono, CBR" "1 32 16000 Mono 0" \
    "$(printf '%s\n' "$line" | awk -F'\t' '{print $2, $4, $5, $6, $7}')"
# Mp3ShortInfo's spelling, from mp3info's fields: what the format checks compare.
short=$(printf '%s\n' "$line" | awk -F'\t' '{printf "%dkBPS, %dkHz, %s", $4, int($5 / 1000 + 0.5), $6}')
check "the file's short info is format 2's name" \
    "$("$cli" formats | awk -F'\t' '$1 == 2 {print $2}')" "$short"

"$cli" speak-to-file --voice cmn "测试中文语音!" chinese.mp3
check "Mandarin renders" "0 1" "$? $("$cli" mp3info chinese.mp3 | awk -F'\t' '{print ($3 > 1200)}')"

# Without --voice: the studied language's voice from the data folder's
# settings (English here), and the folder is only read: no database appears.
mkdir data
printf '[Run]\r\nLanguageId=1\r\n' >data/Quorvel.ini
"$cli" --data-dir data speak-to-file "hello there" default.mp3
"$cli" speak-to-file --voice en "hello there" en.mp3
"$cli" speak-to-file --voice ru "hello there" ru.mp3
check "default voice from the settings" "same differs" \
    "$(cmp -s default.mp3 en.mp3 && echo same) $(cmp -s default.mp3 ru.mp3 || echo differs)"
check "data folder untouched" "Quorvel.ini" "$(ls data)"

# Refusals: one line on standard error, no file.
err=$("$cli" speak-to-file --voice xx-nosuch "собака" x.mp3 2>&1 >/dev/null)
check "unknown voice: status 1" 1 $?
check "unknown voice: one line" "quorvel-cli: voice xx-nosuch is not installed" "$err"
err=$("$cli" speak-to-file "собака" missing/x.mp3 2>&1 >/dev/null)
check "unwritable file: status 1" 1 $?
check "unwritable file: one line naming it" "1 1" \
    "$(printf '%s\n' "$err" | wc -l) $(printf '%s\n' "$err" | grep -c 'missing/x.mp3')"
check "no files left behind" "" "$(ls -d x.mp3 missing 2>/dev/null)"
for args in "--format 6 a x.mp3" "--rate 11 a x.mp3" "--pitch x a x.mp3" "--volume 101 a x.mp3" \
    "--speed 1 a x.mp3" "a" "a b c" "--voice"; do
    # shellcheck disable=SC2086
    "$cli" speak-to-file $args 2>/dev/null
    check "bad arguments ($args): status 2" 2 $?
done
exit $((failures > 0))
