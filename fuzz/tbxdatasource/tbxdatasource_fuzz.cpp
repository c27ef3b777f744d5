// Connection strings of data sources as a database file keeps them: the input is one string,
// read into the settings of its type and written back. Invariant: what is written reads back
// to the same settings and writes the same string again.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/datasourcesettings.h"
#include "fuzzsession.h"
#include "kotlib/itemset.h"
#include "kotlib/poolitem.h"

namespace {

// Longer strings do not stand for a data source, and the written string must fit in a text.
constexpr size_t kMaxInput = 4000;

String Written(const String& rConnect, ItemSet*& rpSet, DataSourceSettings*& rpSettings) {
  rpSettings = new DataSourceSettings("", false, "A", rConnect);
  if (!rpSettings->GetPool()) knfuzz::Broken("the settings were not made");
  rpSet = new ItemSet(*rpSettings->GetPool());
  if (!rpSettings->ParseConnectString(*rpSet)) knfuzz::Broken("a string was not read");
  return rpSettings->ComposeConnectString(*rpSet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  if (nSize > kMaxInput) return 0;
  // A stored connection string is a text: it ends at its first zero byte.
  const size_t nText = static_cast<size_t>(std::find(pData, pData + nSize, 0) - pData);
  const String aInput(reinterpret_cast<const char*>(pData), static_cast<uint16_t>(nText));
  ItemSet* pSet1 = nullptr;
  ItemSet* pSet2 = nullptr;
  DataSourceSettings* pSettings1 = nullptr;
  DataSourceSettings* pSettings2 = nullptr;
  const String aOnce = Written(aInput, pSet1, pSettings1);
  const String aTwice = Written(aOnce, pSet2, pSettings2);
  if (aOnce != aTwice) knfuzz::Broken("a written string reads back otherwise");
  // Each setting reads back as it was, but for the pairs the type does not know (read again
  // as they were written), an empty folder (written as the working folder) and a password
  // the settings are not to keep (never written).
  const bool bKeepPassword = SettingFlag(*pSet1, DSK_PWDSAVE);
  if (!aOnce.IsEmpty())
    for (uint16_t n = 1; n <= 28; ++n) {
      const String aFirst = pSet1->GetItem(n)->GetValueText();
      if (n == 17 || (n == 2 && aFirst.IsEmpty()) || (n == DSK_PWD && !bKeepPassword)) continue;
      if (aFirst != pSet2->GetItem(n)->GetValueText())
        knfuzz::Broken("a setting reads back otherwise");
    }
  delete pSet2;
  delete pSettings2;
  delete pSet1;
  delete pSettings1;
  return 0;
}
