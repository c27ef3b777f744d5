// The script of the run job: one step a line, words separated by blanks, a text in double
// quotes where it may hold blanks, '#' starting a comment. The README lists the steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RunStep {
  int nLine = 0;      // the line of the script, for messages
  std::string aText;  // the line as written, without its comment
  std::string aVerb;
  std::vector<std::string> aArgs;
};

struct RunScript {
  bool bMDIMode = false;  // "mdi" anywhere before the first other step
  std::vector<RunStep> aSteps;
};

// Reads the script; false with a message naming the line when it cannot be read.
bool ParseRunScript(const std::string& rSource, RunScript& rScript, std::string& rMessage);
bool ReadRunScript(const std::filesystem::path& rPath, RunScript& rScript, std::string& rMessage);
