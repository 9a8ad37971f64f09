#!/usr/bin/env bash
# quorvel-cli gen-speech: the current list's speech files in ttsAudio, kept or
# rendered again, refused in a format the pause files do not show, stopped
# by Ctrl-C.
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
count() { find data/ttsAudio -name '*.mp3' | wc -l; }

# A new data folder: the demo words and the shipped pause files.
mkdir data
"$cli" --data-dir data list --letter Ю >ju.txt
words=$(wc -l <ju.txt)
check "some words of Ю" 1 "$([ "$words" -gt 1 ] && echo 1)"

"$cli" --data-dir data gen-speech --letter Ю >out.txt 2>err.txt
check "status" 0 $?
check "summary" "words${tab}$words
rendered${tab}$words
kept${tab}0
repeated${tab}0" "$(cat out.txt)"
check "last status line" "俄语单词语音文件已经生成!" "$(tail -n 1 err.txt)"
check "one file a word" "$words" "$(count)"
first=$(cut -f2 ju.txt | head -n 1)
file="data/ttsAudio/$("$cli" soundkey "$first" | head -n 1).mp3"
probe=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels \
    -of default=nw=1 "$file")
check "the default format: MP3, 16 kHz, mono" "codec_name=mp3
sample_rate=16000
channels=1" "$probe"
check "ends with an ID3v1 tag" TAG "$(tail -c 128 "$file" | head -c 3)"

# Again: every file is kept as it is.
touch -d '2001-01-01' "$file"
"$cli" --data-dir data gen-speech --letter Ю >out.txt 2>/dev/null
check "kept" "words${tab}$words
rendered${tab}0
kept${tab}$words
repeated${tab}0" "$(cat out.txt)"
check "file untouched" "2001" "$(date -r "$file" +%Y)"
"$cli" --data-dir data gen-speech --letter Ю --overwrite >out.txt 2>/dev/null
check "--overwrite renders again" "rendered${tab}$words" "$(sed -n 2p out.txt)"
check "rewritten" 1 "$([ "$(date -r "$file" +%Y)" != 2001 ] && echo 1)"

# Ctrl-C during the whole list stops between two words.
"$cli" --data-dir data gen-speech --overwrite >out.txt 2>err.txt &
pid=$!
for _ in $(seq 1 200); do
    grep -q "正在生成" err.txt 2>/dev/null && break
    sleep 0.05
done
kill -INT "$pid"
wait "$pid"
check "stopped: status 1" 1 $?
check "stopped: last status line" "生成俄语单词语音文件时 被用户中止." "$(tail -n 1 err.txt)"
rendered=$(awk -F'\t' '$1 == "rendered" {print $2}' out.txt)
all=$(awk -F'\t' '$1 == "words" {print $2}' out.txt)
check "stopped: not every word rendered" 1 "$([ "$rendered" -lt "$all" ] && echo 1)"

# An empty list is refused too.
"$cli" --data-dir data gen-speech --letter Ъ >/dev/null 2>err.txt
check "empty list: status 1" 1 $?
check "empty list: message" "quorvel-cli gen-speech: 单词列表中没有可用单词, 不能生成单词的语音文件！" "$(cat err.txt)"

# A format the pause files do not show is refused with the question's text;
# nothing is rendered.
printf '\r\n[TTS]\r\nWaveFormatIdx=0\r\n' | iconv -f UTF-8 -t UTF-16LE >>data/Quorvel.ini
before=$(count)
"$cli" --data-dir data gen-speech --letter Ю --overwrite >out.txt 2>err.txt
check "other format: status 1" 1 $?
check "other format: the question" "quorvel-cli gen-speech: MP3采样频率不一致, 生成MP3导出后, 可能不正常！
    您的设置为: 8kBPS, 8kHz, Mono
    已有语音为: 32kBPS, 16kHz, Mono
真要生成MP3语音吗?" "$(cat err.txt)"
check "other format: nothing on standard output" "" "$(cat out.txt)"
check "other format: no file" "$before" "$(count)"

"$cli" --data-dir data gen-speech --bogus >/dev/null 2>&1
check "bad argument: status 2" 2 $?

[ "$failures" -eq 0 ]
