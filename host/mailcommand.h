// knhost mail: the one-shot jobs on messages, "mail tree" and "mail send".
#pragma once

// Runs the arguments after "mail"; answers the exit code (0 done, 1 bad input, 2 usage).
int RunMailCommand(int nArgs, const char* const* ppArgs);
