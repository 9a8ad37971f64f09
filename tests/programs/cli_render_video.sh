#!/usr/bin/env bash
# quorvel-cli render-video on the demo data: the lesson video of lesson 2 of
# list 16 at one second per word, checked with ffprobe (Microsoft Video 1 at
# 10 fps, the sound as PCM of the same length, different words in different
# frames); without sound; Ctrl-C ending with a shorter valid file; bad
# arguments.
set -u
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        echo "FAIL $1: got '$3', expected '$2'"; failures=$((failures + 1)); fi
}
near() { # description, expected, actual, tolerance
    if awk -v a="$3" -v e="$2" -v t="$4" 'BEGIN { d = a - e; if (d < 0) d = -d; exit !(a != "" && d <= t) }'; then
        echo "ok   $1"; else echo "FAIL $1: got '$3', expected $2 ± $4"; failures=$((failures + 1)); fi
}
if ! command -v ffprobe >/dev/null; then echo "ffprobe is not installed: skipped"; exit 0; fi
d=$work/d
mkdir -p "$d"
"$cli" --data-dir "$d" list >/dev/null 2>&1 # seeds the demo data
# No speech box ticked: auto-play steps a word a second.
iconv -f UTF-16 -t UTF-8 "$d/Quorvel.ini" | sed 's/^PlayTTSDisable=1/PlayTTSDisable=0/' |
    iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$work/ini" && mv "$work/ini" "$d/Quorvel.ini"
unset QT_QPA_PLATFORM
probe() { ffprobe -v error -select_streams "$2" -show_entries "$3" -of default=nw=1:nk=1 "$1" | head -1; }

"$cli" --data-dir "$d" render-video --index 16 --lesson 2 --speed 1 "$work/v.avi" >"$work/out" 2>"$work/err"
check "exit status" 0 $?
check "word lines" 16 "$(grep -c '^word' "$work/out")"
check "first word at step time + 1500" 2500 "$(grep '^word' "$work/out" | head -1 | cut -f2)"
check "each next word one step later" "" "$(grep '^word' "$work/out" | cut -f2 |
    awk 'NR > 1 && $1 - p != 1000 { print NR ": " $1 } { p = $1 }')"
check "word line shape" "word	2500	605	семья" "$(grep '^word' "$work/out" | head -1)"
check "video line" "video	$work/v.avi	msvideo1	640x240	10	185	18500" "$(grep '^video' "$work/out")"
check "audio line" "audio	22050	1	16	18500" "$(grep '^audio' "$work/out")"
check "video codec" msvideo1 "$(probe "$work/v.avi" v:0 stream=codec_name)"
check "FourCC" MSVC "$(probe "$work/v.avi" v:0 stream=codec_tag_string)"
check "frame rate" 10/1 "$(probe "$work/v.avi" v:0 stream=r_frame_rate)"
near "video length" 18.5 "$(probe "$work/v.avi" v:0 stream=duration)" 0.1
near "frames" 185 "$(probe "$work/v.avi" v:0 stream=nb_frames)" 1
check "sound codec" pcm_s16le "$(probe "$work/v.avi" a:0 stream=codec_name)"
check "sound rate" 22050 "$(probe "$work/v.avi" a:0 stream=sample_rate)"
check "sound channels" 1 "$(probe "$work/v.avi" a:0 stream=channels)"
samples=$(ffprobe -v error -select_streams a:0 -count_packets -show_entries stream=nb_frames -of default=nw=1:nk=1 "$work/v.avi" | head -1)
asize=$(ffmpeg -v error -i "$work/v.avi" -map 0:a -f s16le - | wc -c)
near "sound as long as the video" 18.5 "$(awk -v b="$asize" 'BEGIN { print b / 2 / 22050 }')" 0.2
frame() { ffmpeg -v error -ss "$2" -i "$1" -frames:v 1 -f rawvideo -pix_fmt rgb24 - | md5sum | cut -d' ' -f1; }
first=$(frame "$work/v.avi" 3.0)
second=$(frame "$work/v.avi" 4.0)
title=$(frame "$work/v.avi" 1.0)
if [ "$first" != "$second" ] && [ "$title" != "$first" ]; then echo "ok   words differ"; else
    echo "FAIL frames of different words are the same"; failures=$((failures + 1)); fi
check "no temporary files left" "" "$(ls "$work" | grep -v -e '^d$' -e '^v.avi$' -e '^out$' -e '^err$')"

"$cli" --data-dir "$d" render-video --index 16 --lesson 2 --speed 1 --no-sound --size 301x203 "$work/s.avi" >"$work/out" 2>"$work/err"
check "no sound: status" 0 $?
check "no sound: no audio line" "" "$(grep '^audio' "$work/out")"
check "no sound: no audio stream" "" "$(probe "$work/s.avi" a stream=codec_name)"
check "odd size aligned for Microsoft Video 1" 304x204 "$(grep '^video' "$work/out" | cut -f4)"

# Ctrl-C: the window's stop button; the video holds what was recorded.
"$cli" --data-dir "$d" render-video --index 16 --speed 40 --no-sound "$work/c.avi" >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 50); do grep -q 'recorded' "$work/err" 2>/dev/null && break; sleep 0.1; done
kill -INT $pid
wait $pid
check "Ctrl-C: status" 1 $?
frames=$(probe "$work/c.avi" v:0 stream=nb_frames)
if [ -n "$frames" ] && [ "$frames" -gt 0 ]; then echo "ok   Ctrl-C: a valid shorter file ($frames frames)"; else
    echo "FAIL Ctrl-C: no valid file"; failures=$((failures + 1)); fi

for bad in "v.mkv" "--fps 0 v.avi" "--size 10x10 v.avi" "--codec nothing v.avi" "--audio-format 21 v.avi" ""; do
    # shellcheck disable=SC2086
    "$cli" --data-dir "$d" render-video --index 16 --lesson 2 $bad >/dev/null 2>&1
    check "refused: '$bad'" 2 $?
done
check "nothing written by refusals" "" "$(ls "$d" | grep -e '\.mkv$' -e '^v.avi$')"
exit $((failures > 0))
