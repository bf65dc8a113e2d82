#!/bin/sh
# In a window (under Xvfb when there is no display), holding the forward key
# drives the forklift: its position changes.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "SKIP: no display and no xvfb-run"; exit 0; }
    RUN=xvfb
else
    RUN=""
fi
cat > "$TMP/script" <<'SCRIPT'
wait 2
get "Forklifts/Forklift_0/Body" Transform position
key W down
wait 3
key W up
get "Forklifts/Forklift_0/Body" Transform position
SCRIPT
# In a sanitizer build the display drivers are unloaded before the leak
# report, so what they keep cannot be told apart from ours; the unit cases
# check the game's own memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export FORKLIFT_ASSETS="$(pwd)/tests/data/forklift"
if [ -n "$RUN" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$GAME" --scene forklift_yard --windowed 640x360 --data-dir "$TMP/data" \
        --script "$TMP/script" >"$TMP/out" 2>"$TMP/err"
else
    "$GAME" --scene forklift_yard --windowed 640x360 --data-dir "$TMP/data" --script "$TMP/script" >"$TMP/out" 2>"$TMP/err"
fi
status=$?
cat "$TMP/out"
[ $status -eq 0 ] || { echo "run failed ($status)"; cat "$TMP/err"; exit 1; }
grep -q "running headless" "$TMP/err" && { echo "no window was opened"; exit 1; }
before=$(sed -n 2p "$TMP/out" | sed 's/.*"value":\[\([^]]*\)\].*/\1/')
after=$(sed -n 6p "$TMP/out" | sed 's/.*"value":\[\([^]]*\)\].*/\1/')
echo "before: $before"
echo "after:  $after"
awk -v a="$before" -v b="$after" 'BEGIN {
    split(a, p, ","); split(b, q, ",");
    d = sqrt((q[1]-p[1])^2 + (q[3]-p[3])^2);
    printf "moved %.2f m\n", d;
    exit (d > 1.0 ? 0 : 1) }'
