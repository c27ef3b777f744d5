// Seeds of the macro script target: the host's example macros, and a few lines of every kind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzhooks.h"

// Collects the bytes of each .mac file lying directly in the examples folder, named after the
// file, then appends one script built in memory, so the list has an entry even where the folder
// yields none.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  std::vector<KnFuzzSeed> aSeeds;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& rEntry : std::filesystem::directory_iterator(KN_MACRO_EXAMPLES, ec)) {
    if (rEntry.path().extension() != ".mac") continue;
    std::ifstream aFile(rEntry.path(), std::ios::binary);
    aSeeds.push_back(KnFuzzSeed{rEntry.path().filename().string(),
                                std::vector<uint8_t>(std::istreambuf_iterator<char>(aFile),
                                                     std::istreambuf_iterator<char>())});
  }
  const std::string aKinds =
      "# every kind\nstrings s\ns.Add \"a \"\"b\"\"\"\nset n = s.Count\nprint n\nexpect 1\n"
      "while .IsWait\n  .LeaveWait\nend\n.FileDialog \"os\" \"Title\" \"C:\\\\\"\n";
  aSeeds.push_back(KnFuzzSeed{"kinds.mac", std::vector<uint8_t>(aKinds.begin(), aKinds.end())});
  return aSeeds;
}
