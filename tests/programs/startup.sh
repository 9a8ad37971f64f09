#!/usr/bin/env bash
# The program started and closed the way a learner or a script does it:
# seeding a new data folder, shipped files added to a folder in use, the run
# counter, settings files in every encoding, and the refusals that must end
# the program before anything is written.
set -u
quorvel=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
encoding() { # the settings file's encoding as the program tells them apart
    local f=$1
    case "$(head -c2 "$f" | od -An -tx1 | tr -d ' ')" in
        fffe) echo UTF-16LE ;;
        feff) echo UTF-16BE ;;
        efbb) echo UTF-8-mark ;;
        *) if iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1; then echo UTF-8; else echo GBK; fi ;;
    esac
}
ini_text() { # the settings file as UTF-8, whatever its encoding
    local f=$1
    case "$(encoding "$f")" in
        UTF-16LE) tail -c +3 "$f" | iconv -f UTF-16LE -t UTF-8 ;;
        UTF-16BE) tail -c +3 "$f" | iconv -f UTF-16BE -t UTF-8 ;;
        UTF-8-mark) tail -c +4 "$f" ;;
        UTF-8) cat "$f" ;;
        *) iconv -f GBK -t UTF-8 "$f" ;;
    esac | tr -d '\r'
}
folder_state() { # every file of a folder with its size, time and checksum
    (cd "$1" && find . -type f -exec ls -l --time-style=full-iso {} + && find . -type f -exec md5sum {} +) | sort
}

# A new data folder is seeded and gets the written defaults.
d=$work/new
"$quorvel" --data-dir "$d" --exit-after 0 --screenshot "$work/shot.png" 2>"$work/err" 
check "first start exits 0" test $? -eq 0
check "database seeded" test -s "$d/Quorvel.dll"
check "seeded settings are UTF-16LE with their mark" test "$(encoding "$d/Quorvel.ini")" = UTF-16LE
check "seeded list names kept" grep -q '^SysWordList=俄语四级,' <(ini_text "$d/Quorvel.ini")
check "screenshot written" test -s "$work/shot.png"
check "RunTimes=1 after the first run" grep -q '^RunTimes=1$' <(ini_text "$d/Quorvel.ini")
check "ActivePage default written" grep -q '^ActivePage=5$' <(ini_text "$d/Quorvel.ini")
check "DefinitionShowDealyIndex=-1 written" grep -q '^DefinitionShowDealyIndex=-1$' <(ini_text "$d/Quorvel.ini")
check "Height written" grep -q '^Height=768$' <(ini_text "$d/Quorvel.ini")
check "data folders made" test -d "$d/WordAudio" -a -d "$d/WordMean" -a -d "$d/ttsAudio"
check "help seeded" test -s "$d/HELP/HELP.htm"
check "meaning rules seeded" test -s "$d/WordSetup.ini"
check "pause files and logo seeded" test -s "$d/Sound/blank/Blank0.mp3" -a -s "$d/Sound/blank/Blank5.mp3" \
    -a -s "$d/Sound/blank/Logo.mp3"
check "effect sounds seeded" test -s "$d/Sound/Water.wav" -a -s "$d/Sound/wrong.wav"
check "spelling letters seeded" test -s "$d/Sound/SpellM/я.mp3" -a -s "$d/Sound/SpellF/ij.mp3"
# Heard through a decoder: the pause files silent, speech and effects
# audible and never at full scale.
max_volume() { # the loudest sample in dBFS
    ffmpeg -hide_banner -nostats -i "$1" -af volumedetect -f null - 2>&1 |
        sed -n 's/.*max_volume: \(-\{0,1\}[0-9.]*\) dB.*/\1/p'
}
silent() { awk -v v="$(max_volume "$1")" 'BEGIN { exit !(v != "" && v <= -80) }'; }
audible() { awk -v v="$(max_volume "$1")" 'BEGIN { exit !(v != "" && v > -20 && v < -0.5) }'; }
for n in 0 1 2 3 4 5; do check "Blank$n.mp3 is silent" silent "$d/Sound/blank/Blank$n.mp3"; done
for f in blank/Logo.mp3 SpellM/ъ.mp3 SpellF/ъ.mp3 SpellM/w.mp3 SpellF/ch.mp3 Victory.wav Click.wav; do
    check "$f audible, not clipped" audible "$d/Sound/$f"
done
# A folder the settings name that is gone: the default is used and written.
rmdir "$d/WordAudio"
"$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null
check "RunTimes=2 after the second run" grep -q '^RunTimes=2$' <(ini_text "$d/Quorvel.ini")
check "missing folder default written" grep -q "^AudioDirectory=$d/WordAudio/\$" <(ini_text "$d/Quorvel.ini")

seeded_db=$work/new/Quorvel.dll

# A folder in use that lacks shipped files (from an older version, or deleted)
# gets them at start, the very files a new folder gets; the learner's own are
# never replaced, however their names are spelled, and missing files join the
# folders as the learner spells them.
d=$work/older
cp -r "$work/new" "$d"
rm "$d/Sound/Water.wav" "$d/WordSetup.ini" "$d/Sound/SpellF/ё.mp3"
"$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null
check "missing shipped files copied in" cmp -s "$d/Sound/Water.wav" "$work/new/Sound/Water.wav"
check "missing rules copied in" cmp -s "$d/WordSetup.ini" "$work/new/WordSetup.ini"
check "missing letter copied in" cmp -s "$d/Sound/SpellF/ё.mp3" "$work/new/Sound/SpellF/ё.mp3"
d=$work/ownsounds
mkdir -p "$d/sound/blank"
cp "$seeded_db" "$d/Quorvel.dll"
cp "$work/new/Quorvel.ini" "$d/Quorvel.ini"
echo mine >"$d/sound/blank/blank0.mp3"
echo mine >"$d/sound/click.WAV"
"$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null
check "own pause file kept" test "$(cat "$d/sound/blank/blank0.mp3")" = mine
check "own effect kept" test "$(cat "$d/sound/click.WAV")" = mine
check "no second Sound folder" test ! -e "$d/Sound" -a ! -e "$d/sound/blank/Blank0.mp3" -a ! -e "$d/sound/Click.wav"
check "missing pause files join the own folder" test -s "$d/sound/blank/Blank5.mp3" -a -s "$d/sound/blank/Logo.mp3"
# quorvel-cli does the same, and never gives a folder in use a settings file.
d=$work/cliolder
mkdir -p "$d"
cp "$seeded_db" "$d/Quorvel.dll"
"$cli" --data-dir "$d" soundkey кот >/dev/null 2>&1
check "cli: shipped files copied in" cmp -s "$d/Sound/blank/Logo.mp3" "$work/new/Sound/blank/Logo.mp3"
check "cli: no settings file copied in" test ! -e "$d/Quorvel.ini"

# Settings files in every encoding a learner has keep their encoding and their
# Chinese values. (UTF-8 here is without a mark, as editors write it.)
for enc in UTF-16LE UTF-16BE GBK UTF-8; do
    d=$work/$enc
    mkdir -p "$d"
    cp "$seeded_db" "$d/Quorvel.dll"
    printf '[Run]\r\nWordListName=俄语四级 第一单元\r\nRunTimes=7\r\n[UserWordList]\r\nUserListName_1=我的生词\r\n' >"$work/plain.ini"
    case $enc in
        UTF-16LE) { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/plain.ini"; } >"$d/Quorvel.ini" ;;
        UTF-16BE) { printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$work/plain.ini"; } >"$d/Quorvel.ini" ;;
        GBK) iconv -f UTF-8 -t GBK "$work/plain.ini" >"$d/Quorvel.ini" ;;
        UTF-8) cp "$work/plain.ini" "$d/Quorvel.ini" ;;
    esac
    check "$enc: written as meant" test "$(encoding "$d/Quorvel.ini")" = $enc
    "$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null
    check "$enc: exits 0" test $? -eq 0
    check "$enc: encoding kept" test "$(encoding "$d/Quorvel.ini")" = $enc
    check "$enc: Chinese value kept" grep -q '^WordListName=俄语四级 第一单元$' <(ini_text "$d/Quorvel.ini")
    check "$enc: other section kept" grep -q '^UserListName_1=我的生词$' <(ini_text "$d/Quorvel.ini")
    check "$enc: RunTimes counted on" grep -q '^RunTimes=8$' <(ini_text "$d/Quorvel.ini")
done

# Without skins the height is stored five more and read five less: run after
# run the window keeps its size.
d=$work/noskin
mkdir -p "$d"
cp "$seeded_db" "$d/Quorvel.dll"
printf '[Run]\r\nUseSkin=0\r\nShowTipAtStartUp=0\r\n[FormParam]\r\nWidth=900\r\nHeight=705\r\nTop=0\r\nLeft=10\r\n' >"$d/Quorvel.ini"
for run in 1 2 3 4 5 6 7 8 9 10; do "$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null; done
check "no skins: ten runs counted" grep -q '^RunTimes=10$' <(ini_text "$d/Quorvel.ini")
check "no skins: Height unchanged after ten runs" grep -q '^Height=705$' <(ini_text "$d/Quorvel.ini")

# Settings without a database are somebody's data whose database went
# missing: the program refuses with one line naming the file and writes nothing.
d=$work/nodb
mkdir -p "$d"
cp "$work/GBK/Quorvel.ini" "$d/Quorvel.ini"
before=$(folder_state "$d")
"$quorvel" --data-dir "$d" --exit-after 0 2>"$work/err"
status=$?
check "missing database: non-zero exit" test $status -ne 0
check "missing database: one line" test "$(grep -c 'quorvel:' "$work/err")" -eq 1
check "missing database: the line names the file" grep -q "$d/Quorvel.dll" "$work/err"
check "missing database: nothing written" test "$(folder_state "$d")" = "$before"
check "missing database: nothing added" test "$(ls -A "$d")" = Quorvel.ini

# quorvel-cli seeds an empty existing folder as the program does, but a
# folder that does not exist is a mistyped path: one line, status 2, nothing made.
d=$work/empty
mkdir -p "$d"
"$cli" --data-dir "$d" soundkey кот >/dev/null 2>&1
check "cli: empty folder seeded" test -s "$d/Quorvel.dll"
check "cli: seeded settings file starts FF FE" test "$(head -c2 "$d/Quorvel.ini" | od -An -tx1 | tr -d ' ')" = fffe
"$cli" --data-dir "$work/no-such-folder" soundkey кот >"$work/out" 2>"$work/err"
status=$?
check "cli: missing folder exits 2" test $status -eq 2
check "cli: missing folder, one line" test "$(wc -l <"$work/err")" -eq 1 -a ! -s "$work/out"
check "cli: missing folder not made" test ! -e "$work/no-such-folder"

# A damaged database ends the program at once, with one line of reason,
# a non-zero status, and nothing written.
d=$work/damaged
mkdir -p "$d"
head -c 8192 /dev/urandom >"$d/Quorvel.dll"
before=$(ls -l --time-style=full-iso "$d" | md5sum)
"$quorvel" --data-dir "$d" --exit-after 0 2>"$work/err"
status=$?
check "damaged database: non-zero exit" test $status -ne 0
check "damaged database: one line on stderr" test "$(grep -c 'quorvel:' "$work/err")" -eq 1
check "damaged database: nothing written" test "$(ls -l --time-style=full-iso "$d" | md5sum)" = "$before"

# A data folder that cannot be created gives a clear message.
touch "$work/plainfile"
"$quorvel" --data-dir "$work/plainfile/sub" --exit-after 0 2>"$work/err"
status=$?
check "uncreatable data folder: non-zero exit" test $status -ne 0
check "uncreatable data folder: message" grep -q 'cannot be created' "$work/err"

exit $((failures > 0))
