#!/bin/sh
# After three frames the start scene has handed over to the main menu; a
# player's first launch goes on from the menu to the tutorial level "0".
set -eu
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
first=$(printf 'frames 3\nscene\n' | "$GAME" --headless --data-dir "$TMP/data" --script - 2>"$TMP/err")
echo "$first"
echo "$first" | tail -n 1 | grep -q '"value":{"active":"0"' || {
    echo "expected the first launch to play the tutorial level"; exit 1; }
out=$(printf 'frames 3\nscene\n' | "$GAME" --headless --data-dir "$TMP/data" --script - 2>"$TMP/err")
echo "$out"
echo "$out" | tail -n 1 | grep -q '"value":{"active":"mainMenu","loaded":\["mainMenu"\]}' || {
    echo "expected mainMenu active and the start scene unloaded"; exit 1; }
