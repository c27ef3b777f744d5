// knhost db: the one-shot jobs on the machine's registry of databases, "db register",
// "db list" and "db remove", run with the database module loaded as the office module loads
// it.
#pragma once

#include <string>
#include <vector>

// Runs the arguments after "db"; answers the exit code (0 done, 1 bad input, 2 usage).
int RunDbCommand(int nArgs, const char* const* ppArgs);

// The options every database job takes: --root ROOT. Answers false with a message on an option
// it does not know or one without its value; the rest are the job's own words.
struct DbOptions {
  std::string aRoot;
  std::vector<std::string> aWords;
  std::string aName;    // --name, for the jobs that take one
  std::string aOutput;  // -o, for the jobs that write files
};
bool ParseDbOptions(int nArgs, const char* const* ppArgs, bool bTakesName, DbOptions& rOptions,
                    std::string& rMessage, bool bTakesOutput = false);
