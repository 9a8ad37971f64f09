#!/usr/bin/env bash
# quorvel-cli soundkey prints the sound key, the folder key and the recording path.
set -u
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # description, expected lines joined by |, arguments...
    local what=$1 expected=$2
    shift 2
    local actual
    actual=$("$cli" --data-dir "$work/d" soundkey "$@" | paste -sd'|')
    if [ "$actual" = "$expected" ]; then echo "ok   $what"; else
        echo "FAIL $what: got '$actual', expected '$expected'"; failures=$((failures + 1)); fi
}
# The data folder must exist; being empty, it is seeded at the first command.
mkdir -p "$work/d"
audio="$work/d/WordAudio"
expect "bracketed part and comma" "кот|кот|$audio/к/кот.mp3" "(дом) кот, кошка"
expect "colon becomes a blank" "a b|a b|$audio/a/a b.mp3" "a:b"
expect "Japanese without reading" "猫|.|$audio/./猫.mp3" --language 7 "猫"
expect "Japanese with reading" "猫|ねこ|$audio/ね/猫.mp3" --language 7 --phonetic "ねこ" "猫"
mkdir -p "$audio"
: >"$audio/sample.wav"
expect "stored file with its extension" "кот|кот|$audio/sample.wav" --wave-file sample.wav "кот"
expect "stored name cannot leave the folder" "кот|кот|$audio/к/кот.mp3" --wave-file ../../etc/passwd "кот"
exit $((failures > 0))
