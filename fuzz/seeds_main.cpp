// Writes the seed inputs of a fuzz target into the folder named on the command line, for the
// fuzzer's corpus.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzzhooks.h"

int main(int nArgs, char** ppArgs) {
  if (nArgs != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", ppArgs[0]);
    return 2;
  }
  const std::filesystem::path aFolder(ppArgs[1]);
  std::error_code aError;
  std::filesystem::create_directories(aFolder, aError);
  for (const KnFuzzSeed& rSeed : KnFuzzSeeds()) {
    std::ofstream aFile(aFolder / rSeed.aName, std::ios::binary | std::ios::trunc);
    aFile.write(reinterpret_cast<const char*>(rSeed.aBytes.data()),
                static_cast<std::streamsize>(rSeed.aBytes.size()));
    if (!aFile) {
      std::fprintf(stderr, "cannot write %s\n", (aFolder / rSeed.aName).c_str());
      return 1;
    }
  }
  return 0;
}
