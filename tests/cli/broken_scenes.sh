#!/bin/sh
# A broken scene file ends the run with a non-zero status and one error line
# that names the file and the place.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export FORKLIFT_ASSETS="$(pwd)/tests/data"
fail=0
check() {
    scene=$1
    expected=$2
    "$GAME" --headless --data-dir "$TMP/data" --scene "$scene" --frames 1 >"$TMP/out" 2>"$TMP/err"
    status=$?
    lines=$(grep -c '^error:' "$TMP/err")
    if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || ! grep -q "$expected" "$TMP/err"; then
        echo "FAIL $scene: status $status, $lines error lines:"; cat "$TMP/err"; fail=1
    else
        echo "ok $scene: $(cat "$TMP/err")"
    fi
}
check broken_syntax 'tests/data/scenes/broken_syntax.scene.json:6:5: syntax error'
check broken_component 'broken_component.scene.json: /objects/1/components/0: unknown component'
check broken_override "broken_override.scene.json: /objects/0/overrides/0/path: no object 'Child/Missing' inside the prefab instance"
exit $fail
