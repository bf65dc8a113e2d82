// Runs the game with the options given: engine set-up, the first scene, and
// the headless or windowed loop with an optional automation script.
#pragma once
#include "app/Options.h"

int RunGame(const Options& options);
