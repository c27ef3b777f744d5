/*
 * Asks the running machine's file system to resolve a DOS name and copies the answer into a plain
 * struct.
 */
#include "file/dospath.h"

#include "kernel/dosfilesystem.h"

namespace jo {

bool ResolveDosPath(const String& rName, HostPath& rPath) {
  // Cleared first, so a failure leaves no earlier answer behind.
  rPath = HostPath();
  win16::DosFileSystem* pFiles = win16::DosFileSystem::Current();
  win16::DosPath aPath;
  win16::UINT nError = 0;
  if (pFiles == nullptr || rName.IsEmpty() ||
      !pFiles->Resolve(std::string_view(rName.GetStr(), rName.Len()), aPath, nError))
    return false;
  rPath.aHost = aPath.host;
  rPath.bExists = aPath.exists;
  rPath.bDirectory = aPath.isDirectory;
  rPath.bReadOnly = aPath.readOnly;
  return true;
}

}  // namespace jo
