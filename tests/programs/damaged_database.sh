#!/usr/bin/env bash
# A word file whose Words pages are damaged, though its schema reads fine:
# both programs end with one line naming the file and a non-zero status, and
# the settings file stays byte for byte as it was.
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

d=$work/d
"$quorvel" --data-dir "$d" --exit-after 0 2>/dev/null || { echo "FAIL seeding"; exit 1; }
db=$d/Quorvel.dll
sqlite3 "$db" 'pragma wal_checkpoint(truncate);' >/dev/null
page_size=$(sqlite3 "$db" 'pragma page_size;')
pages=$(sqlite3 "$db" "select pageno from dbstat where name = 'Words' and pagetype = 'leaf';")
[ -n "$pages" ] || { echo "FAIL no leaf pages found"; exit 1; }
for p in $pages; do
    head -c "$page_size" /dev/zero | tr '\0' '\245' |
        dd of="$db" bs="$page_size" seek=$((p - 1)) conv=notrunc status=none
done
rm -f "$db-wal" "$db-shm"
ini_before=$(md5sum <"$d/Quorvel.ini")

timeout 30 "$quorvel" --data-dir "$d" --exit-after 0 2>"$work/err"
status=$?
check "window: non-zero status, no crash" test $status -ne 0 -a $status -lt 128
check "window: one line naming the file" \
    test "$(grep -c "quorvel: .*Quorvel.dll" "$work/err")" -eq 1 -a "$(grep -c 'quorvel:' "$work/err")" -eq 1
check "window: settings file unchanged" test "$(md5sum <"$d/Quorvel.ini")" = "$ini_before"

timeout 30 "$cli" --data-dir "$d" list >/dev/null 2>"$work/err"
status=$?
check "list: status 1" test $status -eq 1
check "list: one line naming the file" \
    test "$(wc -l <"$work/err")" -eq 1 -a "$(grep -c 'Quorvel.dll' "$work/err")" -eq 1
check "list: settings file unchanged" test "$(md5sum <"$d/Quorvel.ini")" = "$ini_before"
exit $((failures > 0))
