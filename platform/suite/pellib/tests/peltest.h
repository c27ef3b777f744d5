// Helpers of the message library's tests: a folder of their own, Debian's Python as the outside
// reader, and the part tree of a message in the one form both sides print.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kutils/string.h"

class PelMessage;

namespace peltest {

// A fresh folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return aPath; }
  std::filesystem::path operator/(const std::string& rName) const { return aPath / rName; }

 private:
  std::filesystem::path aPath;
};

void WriteFile(const std::filesystem::path& rPath, const std::string& rBytes);
std::string ReadFile(const std::filesystem::path& rPath);

// Runs one of the tests' scripts (tests/scripts/NAME, or another by its full path) with
// Debian's python3; its standard output and error, and its exit code.
struct Run {
  std::string aOutput;
  int nExit = -1;
};
Run RunScript(const std::string& rScript, const std::vector<std::string>& rArgs);

// A server of the tests' scripts, started with Debian's python3: it prints its port first
// and ends when its standard input closes, which the destructor does.
class ServerProcess {
 public:
  ServerProcess(const std::string& rScript, const std::vector<std::string>& rArgs);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  // 0 when the server did not start.
  uint16_t Port() const { return nPort; }

 private:
  int nPid = -1;
  int nInput = -1;
  uint16_t nPort = 0;
};

std::string Sha1(const std::string& rBytes);

// The tree as tests/scripts/email_tree.py prints it (texts in UTF-8, text bodies compared in
// the Windows set with LF line ends and no trailing line ends).
std::string DumpTree(PelMessage& rMessage);
// The same tree as GMime itself parses the bytes.
std::string DumpGMime(const std::string& rBytes);

inline std::string Std(const String& r) { return std::string(r.GetStr(), r.Len()); }

}  // namespace peltest
