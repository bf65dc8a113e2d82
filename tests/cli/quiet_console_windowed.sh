#!/bin/sh
# A windowed start (under Xvfb when there is no display, so usually without a
# sound card) and a drive on the keyboard print nothing on the console: no
# sound-library lines, no lines at key presses. What the game said is in the
# log file in its data folder and in the automation log; --verbose brings it
# back to the console.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "SKIP: no display and no xvfb-run"; exit 0; }
    RUN="xvfb-run -a -s \"-screen 0 1280x720x24\""
else
    RUN=""
fi
cat > "$TMP/script" <<'SCRIPT'
wait 1.5
tap "UI Root/StartPopups/LevelStartPopup/Card/StartButton"
wait 0.3
key W down
wait 0.5
key W up
key A down
wait 0.2
key A up
key S down
wait 0.2
key S up
key R down
wait 0.2
key R up
log 100
SCRIPT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
play() {  # play DATA_DIR [FLAGS]: one windowed run of level 1
    data=$1
    shift
    eval "$RUN" '"$GAME"' --scene 1 --windowed 640x360 --data-dir '"$data"' --script '"$TMP/script"' "$@" \
        >"$TMP/out" 2>"$TMP/err"
}
fail() { echo "$1"; echo "--- console:"; cat "$TMP/err"; exit 1; }

play "$TMP/quiet" || fail "the run failed"
grep -q '"ok":false' "$TMP/out" && fail "a command failed: $(grep '"ok":false' "$TMP/out")"
[ -s "$TMP/err" ] && fail "the console was not quiet"
log="$TMP/quiet/game.log"
[ -s "$log" ] || fail "no log file in the data folder"
grep -q '^This - position = ' "$log" || fail "the key press's line is not in the log file"
grep -q 'This - position = ' "$TMP/out" || fail "the key press's line is not in the automation log"
if grep -q '^Audio: .*could not be opened' "$log"; then
    echo "no sound device here: $(grep -c '^Audio: ' "$log") sound-system lines went to the log file"
fi

# The console's level does not depend on the window: a quick headless run.
"$GAME" --headless --scene 1 --data-dir "$TMP/verbose" --script "$TMP/script" --verbose >"$TMP/out" 2>"$TMP/err" ||
    fail "the verbose run failed"
grep -q '^This - position = ' "$TMP/err" || fail "--verbose did not print the game's lines"
echo "ok: quiet console, $(wc -l < "$log") lines in the log file"
