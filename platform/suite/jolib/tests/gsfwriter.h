// Compound files written by libgsf directly, as another program would write them: for files
// beyond what the library itself makes (too many elements, storages too deep). Kept apart from
// the machine's headers, with which libgsf's cannot meet in one file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jotest {

struct GsfElement {
  std::string aName;  // UTF-8
  bool bStorage = false;
  std::string aBytes;
  std::vector<GsfElement> aChildren;
};

bool WriteWithGsf(const std::filesystem::path& rFile, const std::vector<GsfElement>& rElements);

}  // namespace jotest
