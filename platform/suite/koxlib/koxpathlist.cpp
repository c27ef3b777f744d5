#include "koxlib/koxpathlist.h"

#include "tavfrm/suitelog.h"

KoxPathList::KoxPathList(const String& rPath, uint16_t nSize, uint16_t nGrowth, void*)
    : KoxObject("PathList"), nInitialSize(nSize), nGrowthSize(nGrowth) {
  const uint16_t nCount = rPath.IsEmpty() ? 0 : rPath.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n)
    if (String aFolder = rPath.GetToken(n, ';'); !aFolder.IsEmpty()) aFolders.push_back(aFolder);
  LogSuiteCall("kox.PathList.Sizes", nSize, nGrowth);
}

KoxPathList::~KoxPathList() = default;
