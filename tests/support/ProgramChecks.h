// Checks that whole-program tests make of a finished run: it ended by itself with status 0, its output holds
// given lines in a given order, and no error followed its start-up.
#pragma once

#include "ProgramRunner.h"

#include <initializer_list>
#include <string>

namespace KestrinTest {

// Not timed out, exited, status 0; the run's output goes with a failure.
void ExpectCleanExit(const ProgramResult& result, const ProgramRunner& runner);

// Each text occurs in `output`, each at or after the place of the one before it.
void ExpectInOrder(const std::string& output, std::initializer_list<const char*> texts);

// No "ERROR" in the output after start-up (the lines before it show the GL error buffer being cleared).
void ExpectNoErrorAfterStartUp(const ProgramRunner& runner);

// The window tree of the X display, as `xwininfo -root -tree` prints it; empty when xwininfo cannot run.
std::string WindowTree(const std::string& display);

} // namespace KestrinTest
