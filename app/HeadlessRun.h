// The window-less run: fixed steps as fast as the CPU allows, fed by an input script and/or
// the autoplay bot, until the game time, the number of result panels or the script runs out.
#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"

// Exit status: 0 after a normal end, 1 when a scene failed to load, 2 for a bad script.
int runHeadless(GameSession& session, const CommandLine& options);

// Game seconds a headless run lasts when neither --max-seconds nor --levels is given.
constexpr double kDefaultHeadlessSeconds = 600;
