// knhost db sample and db browse: see dbcommand.cpp for what they do.
#pragma once

// Each answers the exit code (0 done, 1 bad input, 2 usage).
int RunDbSampleJob(int nArgs, const char* const* ppArgs);
int RunDbBrowseJob(int nArgs, const char* const* ppArgs);
