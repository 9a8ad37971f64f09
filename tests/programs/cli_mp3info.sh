#!/usr/bin/env bash
# quorvel-cli mp3info prints one line of facts per file, whatever the case of
# the name given, and exits 1 when a file is not valid MPEG audio.
set -u
cli=$2
cd "$3/mp3" || exit 1
failures=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then echo "ok   $1"; else
        printf 'FAIL %s:\n got:\n%s\n expected:\n%s\n' "$1" "$3" "$2"
        failures=$((failures + 1))
    fi
}
tab=$'\t'
expected="cbr32_16k_mono.mp3${tab}1${tab}2088${tab}32${tab}16000${tab}Mono${tab}0
VBR_44K_Joint.MP3${tab}1${tab}2038${tab}91${tab}44100${tab}Joint Stereo${tab}1
id3both_vbr_44k_joint.mp3${tab}1${tab}2038${tab}91${tab}44100${tab}Joint Stereo${tab}1
lyrics3v1_cbr32_16k_mono.mp3${tab}1${tab}2088${tab}32${tab}16000${tab}Mono${tab}0
cbr128_44k_joint.mp3${tab}1${tab}1071${tab}128${tab}44100${tab}Joint Stereo${tab}0
layer2_64_48k_mono.mp3${tab}1${tab}1008${tab}64${tab}48000${tab}Mono${tab}0
notaudio.mp3${tab}0${tab}0${tab}0${tab}0${tab}Unknown${tab}0
missing.mp3${tab}0${tab}0${tab}0${tab}0${tab}Unknown${tab}0"
actual=$("$cli" mp3info cbr32_16k_mono.mp3 VBR_44K_Joint.MP3 id3both_vbr_44k_joint.mp3 \
    lyrics3v1_cbr32_16k_mono.mp3 cbr128_44k_joint.mp3 layer2_64_48k_mono.mp3 notaudio.mp3 missing.mp3)
status=$?
check "one line per file" "$expected" "$actual"
check "status 1 when a file is not valid" 1 "$status"

expected="编码: MPEG 2.5 Layer III
比特: CBR 8 kbit/s
频率: 8kHz
声道: Mono
长度: 2160 ms.
大小: 2160 bytes
文件名: cbr8_8k_mono.mp3     "
actual=$("$cli" mp3info --text cbr8_8k_mono.mp3)
check "information text" "$expected" "$actual"
exit $((failures > 0))
