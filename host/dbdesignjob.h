// knhost db design: see dbcommand.cpp for what it does.
#pragma once

// Answers the exit code (0 done, 1 bad input, 2 usage).
int RunDbDesignJob(int nArgs, const char* const* ppArgs);
