// knhost db run: see dbcommand.cpp for what it does.
#pragma once

// Answers the exit code (0 done, 1 bad input or a failed step, 2 usage).
int RunDbRunJob(int nArgs, const char* const* ppArgs);
