#include "core/tbxfullpath.h"
#include "win16.h"

String TbxGetFullPath(const String& rName) {
  if (rName.IsEmpty()) return String();
  win16::OFSTRUCT aOfs;
  if (win16::OpenFile(rName.GetStr(), &aOfs, win16::OF_PARSE) == win16::HFILE_ERROR)
    return String();
  String aPath(aOfs.szPathName);
  // "C:\DATA\" names the folder "C:\DATA"; "C:\" stays a root.
  while (aPath.Len() > 3 && aPath.GetChar(aPath.Len() - 1) == '\\')
    aPath.Erase(static_cast<uint16_t>(aPath.Len() - 1));
  return aPath;
}
