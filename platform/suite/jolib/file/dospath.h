// The host file of a DOS path of the running machine, through the kernel's path mapping (which
// keeps every path inside the machine's root). Apart from the rest of the file layer, whose
// libgsf headers and the platform's cannot meet in one file.
#pragma once

#include <filesystem>

#include "kutils/string.h"

namespace jo {

struct HostPath {
  std::filesystem::path aHost;
  bool bExists = false;
  bool bDirectory = false;
  bool bReadOnly = false;  // a file of the program's folder
};

// False when no machine runs or the path is malformed or leads through a missing folder.
[[nodiscard]] bool ResolveDosPath(const String& rName, HostPath& rPath);

}  // namespace jo
