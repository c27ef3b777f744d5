// Files of the data sources are DOS paths of the machine's root: nothing the engine opens lies
// outside it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tbe {

struct HostFile {
  std::filesystem::path aHost;
  std::string aDos;  // the full DOS path, upper case
  bool bExists = false;
  bool bDirectory = false;
};

// Resolves a DOS path (drive, folders, name; relative ones from the machine's current folder)
// through the machine's file system. False when no machine runs, the path is malformed, a
// folder on the way is missing, or the path would leave the root.
bool ResolveDosPath(std::string_view dosPath, HostFile& out);

// True when a host path lies inside the running machine's root folder.
bool IsInsideRoot(const std::filesystem::path& host);

// The files of a host folder whose extension is `ext` (letter case ignored), in name order.
// Links are never followed.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::string_view ext);

// The DOS name of a host file below a resolved folder (the folder's DOS path, "\" and the name).
std::string DosChild(const HostFile& folder, const std::filesystem::path& file);

}  // namespace tbe
