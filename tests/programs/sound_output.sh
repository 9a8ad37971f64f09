#!/usr/bin/env bash
# Sound really comes out: the program plays a word's MP3 recording and speaks
# a word that has none, into a sound server of its own whose output is
# recorded and measured.
set -u
quorvel=$1
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen HOME=$work
failures=0
cleanup() {
    pulseaudio --kill 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A server with a silent output whose sound is recorded from its monitor.
# Its latency is long (about a second), so a sound stream that is closed the
# moment its data is handed over is heard in no part here.
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --system=false \
    --load="module-null-sink sink_name=out" --load="module-native-protocol-unix" 2>/dev/null ||
    { echo "FAIL no sound server"; exit 1; }
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink out

# The loudest sample the server played while the program ran.
loudest() { # settings file text...
    local d=$work/d
    printf '%b' "$1" >"$d/Quorvel.ini"
    # A short recording latency, so that the monitor hands over its sound
    # as it goes rather than in blocks of seconds.
    parec -d out.monitor --latency-msec=20 --format=s16le --rate=16000 --channels=1 \
        >"$work/rec.raw" &
    local rec=$!
    sleep 0.5
    timeout 30 "$quorvel" --data-dir "$d" --exit-after 3000 2>/dev/null
    sleep 1.5
    kill $rec 2>/dev/null
    wait $rec 2>/dev/null
    od -An -v -td2 -w2 "$work/rec.raw" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}
check() { # description, command...
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

"$quorvel" --data-dir "$work/d" --exit-after 0 2>/dev/null || { echo "FAIL seeding"; exit 1; }
# Word list 16 (every word) opens on "а"; sound on, recordings first then
# speech, one step per word.
settings='[Run]\r\nStyleType=0\r\nWordListIndex=16\r\nSortStyle=0\r\nShowTipAtStartUp=0\r\nPlaySound=1\r\nPlayTTSDisable=1\r\nSoundTimesPerWord=0\r\n'

spoken=$(loudest "$settings")
check "a word without recording is spoken (peak $spoken)" test "$spoken" -gt 2000

mkdir -p "$work/d/WordAudio/а"
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=1.5" -ar 16000 -ac 1 \
    -b:a 32k "$work/d/WordAudio/а/а.mp3"
played=$(loudest "$settings")
check "a word's MP3 recording is played (peak $played)" test "$played" -gt 2000

silent=$(loudest "${settings//PlaySound=1/PlaySound=0}")
check "sound off is silent (peak $silent)" test "$silent" -lt 100
exit $((failures > 0))
