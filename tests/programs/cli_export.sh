#!/usr/bin/env bash
# quorvel-cli export-walkman and export-lessons on the demo words: the files
# as players read them (ffprobe), the lyric file's form and times, the lesson
# batch's names, an output folder that cannot be written, bad arguments.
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
# Milliseconds of audio as players count it: the sum of the packets' lengths.
packets_ms() {
    ffprobe -v error -show_packets -show_entries packet=duration_time -of csv=p=0 "$1" |
        awk '{s += $1} END {printf "%d\n", s * 1000 + 0.5}'
}
# The lyric file as UTF-8 lines without their CR.
lyrics() { tail -c +3 "$1" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r'; }
# Milliseconds of a time tag "[mm:ss.xx]".
tag_ms() { echo "$1" | sed -E 's/^\[([0-9]+):([0-9]+)\.([0-9]+)\].*/\1 \2 \3/' |
    awk '{print ($1 * 60 + $2) * 1000 + $3 * 10}'; }

mkdir data out
"$cli" --data-dir data export-walkman --index 16 --lesson 1 --all --per-file 10 out/walk.mp3 \
    >out.txt 2>err.txt
check "status" 0 $?
check "summary first" "共18个单词，分 2 组" "$(head -n 1 out.txt)"
check "status last" "MP3 随身听文件已经生成!" "$(tail -n 1 out.txt)"
check "one mp3 and one lrc line a file" "mp3${tab}out/walk1.mp3${tab}10
lrc${tab}out/walk1.lrc${tab}29
mp3${tab}out/walk2.mp3${tab}8
lrc${tab}out/walk2.lrc${tab}25" "$(sed -n '2,5p' out.txt | cut -f1-3)"
check "progress on standard error" "18/18" "$(tail -n 1 err.txt)"
for n in 1 2; do
    mp3=out/walk$n.mp3 lrc=out/walk$n.lrc
    check "walk$n: MP3, 16 kHz, mono" "codec_name=mp3
sample_rate=16000
channels=1" "$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels -of default=nw=1 "$mp3")"
    printed=$(awk -F'\t' -v f="$mp3" '$1 == "mp3" && $2 == f {print $4}' out.txt)
    heard=$(packets_ms "$mp3")
    diff=$((printed > heard ? printed - heard : heard - printed))
    check "walk$n: printed length within 50 ms of the packets ($printed, $heard)" 1 \
        "$([ "$diff" -le 50 ] && echo 1)"
    check "walk$n: UTF-16LE with its mark" "fffe" "$(head -c 2 "$lrc" | xxd -p)"
    check "walk$n: CR LF line ends" "0d000a00" "$(tail -c 4 "$lrc" | xxd -p)"
    lines=$(lyrics "$lrc")
    first=$(echo "$lines" | head -n 1)
    check "walk$n: header" 1 "$([[ $first == "[ti: 俄语"* ]] && echo 1)"
    check "walk$n: offset, blank, program line" "[offset:0010]

[00:00.00]Quorvel 澜舟 V4.59" "$(echo "$lines" | sed -n '7,9p')"
    words=$(awk -F'\t' -v f="$mp3" '$1 == "mp3" && $2 == f {print $3}' out.txt)
    check "walk$n: a line per piece (word and meaning)" "$((9 + 2 * words))" \
        "$(echo "$lines" | wc -l)"
    check "walk$n: lrc line count printed" "$((9 + 2 * words))" \
        "$(awk -F'\t' -v f="$lrc" '$1 == "lrc" && $2 == f {print $3}' out.txt)"
    last=$(tag_ms "$(echo "$lines" | tail -n 1)")
    check "walk$n: the audio lasts past the last lyric" 1 "$([ "$heard" -gt "$last" ] && echo 1)"
done

# Pattern A2A1: each word line is at the summed lengths of what came before.
"$cli" --data-dir data export-walkman --index 16 --lesson 1 --all --pattern A2A1 out/a.mp3 \
    >out.txt 2>/dev/null
check "A2A1: status" 0 $?
clock=$(packets_ms data/Sound/blank/Logo.mp3)
blank2=$(packets_ms data/Sound/blank/Blank2.mp3)
blank1=$(packets_ms data/Sound/blank/Blank1.mp3)
worst=0
i=10
while IFS=$'\t' read -r _ word _; do
    key=$("$cli" soundkey "$word" | head -n 1)
    word_ms=$(packets_ms "data/ttsAudio/$key.mp3")
    for pause in $blank2 $blank1; do
        tag=$(tag_ms "$(lyrics out/a.lrc | sed -n "${i}p")")
        d=$((tag > clock ? tag - clock : clock - tag))
        [ "$d" -gt "$worst" ] && worst=$d
        clock=$((clock + word_ms + pause))
        i=$((i + 1))
    done
done < <("$cli" --data-dir data lessons --index 16 --lesson 1)
check "A2A1: every lyric time within 40 ms (worst $worst ms)" 1 "$([ "$worst" -le 40 ] && echo 1)"

# Only words with a recording: the demo has none.
"$cli" --data-dir data export-walkman --index 16 --lesson 1 out/none.mp3 >out.txt 2>/dev/null
check "nothing to export: status 1" 1 $?
check "nothing to export: status line" "没有真人语音单词可以导出，请重新选择！" "$(tail -n 1 out.txt)"

# A folder that cannot be made: an error, no success line, no file.
touch blocker
"$cli" --data-dir data export-walkman --index 16 --lesson 1 --all blocker/w.mp3 >out.txt 2>err.txt
check "unwritable: status 1" 1 $?
check "unwritable: no success" "" "$(grep -a 已经生成 out.txt)"
check "unwritable: the file named" 1 "$(grep -ac 'blocker/w1\?.mp3' err.txt)"

# The lesson batch: titles name the files, lessons without words say so.
"$cli" --data-dir data export-lessons --batch 1 --index 16 --all >out.txt 2>/dev/null
check "batch 1: status" 0 $?
check "batch 1: lesson lines" "lesson${tab}1${tab}1${tab}001.人称
lesson${tab}2${tab}2${tab}002.家庭
lesson${tab}3${tab}3${tab}003.认识，相识
lesson${tab}4${tab}4${tab}004.问候" "$(grep ^lesson out.txt | head -n 4)"
check "batch 1: files" "001.人称.lrc
001.人称.mp3
002.家庭.lrc
002.家庭.mp3
003.认识，相识.lrc
003.认识，相识.mp3" "$(ls data/LessonMp3)"
check "batch 1: lessons 4 to 20 have nothing" 17 "$(grep -ac 没有真人语音单词 out.txt)"
"$cli" --data-dir data export-lessons --batch 2 --index 16 --all --folder out/b2 >out.txt 2>/dev/null
check "batch 2: named 021 to 023" "021.mp3 022.mp3 023.mp3" \
    "$(ls out/b2/*.mp3 | xargs -n1 basename | cut -c1-3 | sed 's/$/.mp3/' | tr '\n' ' ' | sed 's/ $//')"

"$cli" --data-dir data export-walkman --spell both out/x.mp3 >/dev/null 2>&1
check "bad argument: status 2" 2 $?
"$cli" --data-dir data export-walkman >/dev/null 2>&1
check "no output name: status 2" 2 $?
"$cli" --data-dir data export-lessons --lesson 3 >/dev/null 2>&1
check "lessons take no --lesson: status 2" 2 $?

[ "$failures" -eq 0 ]
