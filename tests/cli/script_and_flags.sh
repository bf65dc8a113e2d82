#!/bin/sh
# In a script file the first failing command ends the run with status 1;
# bad flags are refused with status 2.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
printf 'scene\nget Nowhere Thing field\nscene\n' > "$TMP/script"
"$GAME" --headless --data-dir "$TMP/data" --script "$TMP/script" >"$TMP/out" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || { echo "script failure gave status $status"; exit 1; }
[ "$(wc -l < "$TMP/out")" -eq 2 ] || { echo "the run went on after the failure:"; cat "$TMP/out"; exit 1; }
grep -q '"ok":false' "$TMP/out" || exit 1
"$GAME" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || { echo "unknown flag not refused"; exit 1; }
"$GAME" --headless --frame-time 0 >/dev/null 2>&1
[ $? -eq 2 ] || { echo "bad frame time not refused"; exit 1; }
# An operation that fails fails its command, so the script stops there.
printf 'call @PlayerDataManager PlayerDataManager SaveUserData\nscene\n' > "$TMP/save"
# A folder where the save's temporary file must go makes every save fail.
mkdir -p "$TMP/blocked.dat.tmp"
"$GAME" --headless --data-dir "$TMP/blocked" --script "$TMP/save" >"$TMP/out" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || { echo "a failed save answered success (status $status):"; cat "$TMP/out"; exit 1; }
grep -q '"error":"operation .SaveUserData. failed.*"ok":false' "$TMP/out" || { cat "$TMP/out"; exit 1; }
[ "$(wc -l < "$TMP/out")" -eq 1 ] || { echo "the script went on after the failed save"; exit 1; }
# Bad paths and numbers are refused with status 2 before anything runs.
touch "$TMP/file"
for flags in "--data-dir $TMP/file" "--data-dir=" "--script $TMP" "--frames 1e19" "--frames 100000001" \
             "--seed 1e300" "--seed -1" "--seed 18446744073709551616" "--windowed 640x480junk" "--windowed 640x"; do
    # shellcheck disable=SC2086
    case "$flags" in
        --data-dir=) "$GAME" --headless --data-dir "" --frames 1 >/dev/null 2>&1 ;;
        *) "$GAME" --headless $flags --frames 1 >/dev/null 2>&1 ;;
    esac
    status=$?
    [ "$status" -eq 2 ] || { echo "'$flags' not refused (status $status)"; exit 1; }
done
[ ! -e "$TMP/file.dat" ] || { echo "a save was written beside a file given as the data folder"; exit 1; }
"$GAME" --headless --data-dir "$TMP/data" --seed 18446744073709551615 --windowed 640x480 --frames 2 >/dev/null 2>&1 ||
    { echo "good flags refused"; exit 1; }
echo ok
