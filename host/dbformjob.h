// knhost db form: see dbcommand.cpp for what it does.
#pragma once

// Answers the exit code (0 done, 1 bad input, 2 usage).
int RunDbFormJob(int nArgs, const char* const* ppArgs);
