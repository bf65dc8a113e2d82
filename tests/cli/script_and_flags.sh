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
echo ok
