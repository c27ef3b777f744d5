// knhost office: starts the office application as the suite does (Main, which runs the
// framework and Init) with the feature bits given (0x750 by default), runs a macro script in it
// when one is given, writes a picture of the screen with the main window when asked, ends it,
// and prints the census of what the machine still holds.
#pragma once

// Runs the arguments after "office"; answers the exit code (0 done, 1 failed, 2 usage).
int RunOfficeCommand(int nArgs, const char* const* ppArgs);
