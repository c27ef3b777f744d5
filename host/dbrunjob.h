// knhost db run: see dbcommand.cpp for what it does.
#pragma once

// Answers the exit code (0 done, 1 bad input or a failed step, 2 usage).
int RunDbRunJob(int nArgs, const char* const* ppArgs);

#include <string>

struct RunCommand;
struct RunScript;

// knhost run with a script of database steps: the steps run as knhost db run runs them, on a
// fresh machine; false with a message.
bool RunDatabaseScript(const RunCommand& rCommand, const RunScript& rScript, std::string& rReport,
                       std::string& rMessage);
