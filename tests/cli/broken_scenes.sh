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
# Wrongly typed keys are the same one error line, never an abort.
check broken_name 'broken_name.scene.json: /objects/0/name: expected a string'
check broken_override_path 'broken_override_path.scene.json: /objects/0/overrides/0/path: expected a string'
# Children nested thousands deep are refused before anything walks them.
check broken_deep 'broken_deep.scene.json: values nest deeper than 100 levels'
# A number beyond a double is no syntax error to the parser, but still one error line.
check broken_number 'broken_number.scene.json: number overflow'
exit $fail
