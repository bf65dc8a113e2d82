#!/bin/sh
# A short soak of the game binary under test: random taps, fingers, keys,
# wheel, pauses, restarts and leaving levels over the menu and every level,
# from an empty and from a nearly full profile, with no error line and no
# crash. The long one under ASan is scripts/soak.
set -eu
GAME=$1
exec "$(dirname "$0")/../../scripts/soak" 6 --game "$GAME" --jobs 2 --levels 2 --seconds 20 --seed 7
