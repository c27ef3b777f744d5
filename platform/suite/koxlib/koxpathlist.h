// KoxPathList: the GUI-extension library's list of the folders of a configuration path (its
// entries separated by ";"), made with an initial size and a growth.
#pragma once

#include <cstdint>
#include <vector>

#include "koxlib/koxobject.h"
#include "kutils/string.h"

class KoxPathList final : public KoxObject {
 public:
  KoxPathList(const String& rPath, uint16_t nSize, uint16_t nGrowth, void* pOwner);
  ~KoxPathList() override;

  uint16_t GetSize() const { return nInitialSize; }
  uint16_t GetGrowth() const { return nGrowthSize; }
  const std::vector<String>& GetFolders() const { return aFolders; }

 private:
  uint16_t nInitialSize;
  uint16_t nGrowthSize;
  std::vector<String> aFolders;
};
