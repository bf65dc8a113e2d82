#!/bin/sh
# A first run on a fresh data folder creates the profile in the device's
# language and saves it beside the folder (FOLDER.dat); the profile is there
# from the first command and still there once the menu has loaded. The next
# start loads the saved language instead of detecting it again.
set -eu
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
GET='get @PlayerDataManager PlayerDataManager playerSettingsDataTable'

# Prints the settings before and after the hand-over to the menu, one line each.
settings() {
    printf '%s\nframes 3\nscene\n%s\n' "$GET" "$GET" |
        "$GAME" --headless --verbose --data-dir "$1" --language "$2" --script - 2>"$TMP/err" | sed -n '1p;4p'
}
expect() {
    expected=$(printf '%s\n%s' "$2" "$2")
    [ "$1" = "$expected" ] || { echo "$3: got"; echo "$1"; cat "$TMP/err"; exit 1; }
}
polish='{"ok":true,"value":[0,0,0,0,1,0,0,0,0,0,0,0,0,0,0]}'
english='{"ok":true,"value":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}'

expect "$(settings "$TMP/pl" pl_PL.UTF-8)" "$polish" "Polish device"
[ -s "$TMP/pl.dat" ] || { echo "no save file beside the data folder"; ls -la "$TMP"; exit 1; }
grep -q "No save file, creating new one" "$TMP/err" || { echo "the first run did not say it made a profile"; exit 1; }

expect "$(settings "$TMP/zh" zh_CN.UTF-8)" "$english" "Chinese device"
[ -s "$TMP/zh.dat" ] || { echo "no save file for the Chinese device"; exit 1; }

expect "$(settings "$TMP/pl" zh_CN.UTF-8)" "$polish" "second start"
if grep -q "No save file, creating new one" "$TMP/err"; then echo "the second start made a new profile"; exit 1; fi
echo ok
