#!/bin/sh
# After three frames the start scene has handed over to the main menu.
set -eu
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
out=$(printf 'frames 3\nscene\n' | "$GAME" --headless --data-dir "$TMP/data" --script - 2>"$TMP/err")
echo "$out"
echo "$out" | tail -n 1 | grep -q '"value":{"active":"mainMenu","loaded":\["mainMenu"\]}' || {
    echo "expected mainMenu active and the start scene unloaded"; exit 1; }
