// knhost db source: see dbcommand.cpp for what it does.
#pragma once

// Answers the exit code (0 done, 1 bad input or a failed step, 2 usage).
int RunDbSourceJob(int nArgs, const char* const* ppArgs);
