// What the targets of the library's resource readers share: the input put where the machine
// finds its modules, and the reports of resources that cannot be had kept for the scope (the
// host answers them by ending the task; a fuzz target keeps them and reads on).
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "app/application.h"
#include "app/globaldata.h"
#include "fuzzsession.h"
#include "win16.h"

namespace knfuzz {

// Writes the input as the module file and gives what it holds, as the machine's loader
// reads it (nothing for an input that is no resource container).
inline std::vector<win16::ContainerResource> InstallResourceLibrary(const uint8_t* pData,
                                                                    size_t nSize,
                                                                    const char* pFile) {
  {
    std::ofstream aFile(ModuleFolder() / pFile, std::ios::binary | std::ios::trunc);
    aFile.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    if (!aFile) Broken("the library cannot be written");
  }
  std::vector<win16::ContainerResource> aResources;
  if (!win16::ReadResourceContainer(std::vector<uint8_t>(pData, pData + nSize), aResources))
    aResources.clear();
  return aResources;
}

class KeptReports {
 public:
  KeptReports() : pOld(GetGlobalData()->pApplication) { GetGlobalData()->pApplication = &aKeeper; }
  ~KeptReports() { GetGlobalData()->pApplication = pOld; }
  KeptReports(const KeptReports&) = delete;
  KeptReports& operator=(const KeptReports&) = delete;

 private:
  class Keeper : public Application {
   public:
    void Exception(uint16_t) override {}
  };

  Keeper aKeeper;
  Application* pOld;
};

}  // namespace knfuzz
