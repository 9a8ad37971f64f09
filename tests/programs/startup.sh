#!/usr/bin/env bash
# The program started and closed the way a learner or a script does it:
# seeding a new data folder, the run counter, settings files in every encoding,
# and the refusals that must end the program before anything is written.
set -u
quorvel=$1
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
ini_text() { # the settings file as UTF-8, whatever its encoding
    local f=$1
    case "$(head -c2 "$f" | od -An -tx1 | tr -d ' ')" in
        fffe) iconv -f UTF-16LE -t UTF-8 "$f" | sed '1s/^\xef\xbb\xbf//' ;;
        efbb) sed '1s/^\xef\xbb\xbf//' "$f" ;;
        *) iconv -f GBK -t UTF-8 "$f" ;;
    esac | tr -d '\r'
}

# A new data folder is seeded and gets the written defaults.
d=$work/new
"$quorvel" --data-dir "$d" --exit-after 0 --screenshot "$work/shot.png" 2>"$work/err" 
check "first start exits 0" test $? -eq 0
check "database seeded" test -s "$d/Quorvel.dll"
check "screenshot written" test -s "$work/shot.png"
check "RunTimes=1 after the first run" grep -q '^RunTimes=1$' <(ini_text "$d/Quorvel.ini")
check "ActivePage default written" grep -q '^ActivePage=5$' <(ini_text "$d/Quorvel.ini")
check "DefinitionShowDealyIndex=-1 written" grep -q '^DefinitionShowDealyIndex=-1$' <(ini_text "$d/Quorvel.ini")
check "Height written" grep -q '^Height=768$' <(ini_text "$d/Quorvel.ini")
check "data folders made" test -d "$d/WordAudio" -a -d "$d/WordMean" -a -d "$d/ttsAudio"
check "help seeded" test -s "$d/HELP/HELP.htm"
# A folder the settings name that is gone: the default is used and written.
rmdir "$d/WordAudio"
"$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null
check "RunTimes=2 after the second run" grep -q '^RunTimes=2$' <(ini_text "$d/Quorvel.ini")
check "missing folder default written" grep -q "^AudioDirectory=$d/WordAudio/\$" <(ini_text "$d/Quorvel.ini")

# Settings files in UTF-16LE and GBK keep their encoding and their Chinese values.
for enc in UTF-16LE GBK; do
    d=$work/$enc
    mkdir -p "$d"
    printf '[Run]\r\nWordListName=俄语四级 第一单元\r\nRunTimes=7\r\n[UserWordList]\r\nUserListName_1=我的生词\r\n' >"$work/plain.ini"
    if [ $enc = UTF-16LE ]; then
        { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/plain.ini"; } >"$d/Quorvel.ini"
        mark=fffe
    else
        iconv -f UTF-8 -t GBK "$work/plain.ini" >"$d/Quorvel.ini"
        mark=5b52
    fi
    "$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null
    check "$enc: exits 0" test $? -eq 0
    check "$enc: encoding kept" test "$(head -c2 "$d/Quorvel.ini" | od -An -tx1 | tr -d ' ')" = $mark
    check "$enc: Chinese value kept" grep -q '^WordListName=俄语四级 第一单元$' <(ini_text "$d/Quorvel.ini")
    check "$enc: other section kept" grep -q '^UserListName_1=我的生词$' <(ini_text "$d/Quorvel.ini")
    check "$enc: RunTimes counted on" grep -q '^RunTimes=8$' <(ini_text "$d/Quorvel.ini")
done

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
