// knhost db query and knhost db tables: see dbcommand.cpp for what they do.
#pragma once

// Each answers the exit code (0 done, 1 bad input, 2 usage).
int RunDbQueryJob(int nArgs, const char* const* ppArgs);
int RunDbTablesJob(int nArgs, const char* const* ppArgs);
