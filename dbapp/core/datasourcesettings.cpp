/*
 * Turns a connection string into the items of a data source's settings and back. The constructor
 * builds a pool with a default for each id, and a list of the keys that may stand in a string.
 * Parsing and composing both find the type first, then walk that list in id order and pass over
 * keys the type does not admit. Pairs that parsing does not recognise travel as one text under
 * DSK_OPTIONS, which composing writes back for ODBC alone.
 */
#include "core/datasourcesettings.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "core/datasourceitems.h"
#include "core/tbxfullpath.h"
#include "kotlib/boolitem.h"
#include "kotlib/itempool.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kutils/international.h"
#include "tbeconnectstring.h"

namespace {

// The kind fixes the item class: TEXT is a StringItem, FLAG a BoolItem, and CHARACTER a UInt16Item
// holding the character's code, with 0 for none.
enum Kind : uint8_t { TEXT, FLAG, CHARACTER };

// An entry is found at id - 1, so a new key must be added at the place its id demands.
struct KeyInfo {
  const char* pKey;  // null: never in a connection string
  Kind eKind;
};

// In id order, 1 to 28.
constexpr KeyInfo kKeys[DSK_LAST] = {
    {"typ", TEXT},      {"dsn", TEXT},          {"uid", TEXT},          {"pwd", TEXT},
    {"charset", TEXT},  {"fix", FLAG},          {"hdr", FLAG},          {"del", CHARACTER},
    {"str", CHARACTER}, {"datedir", TEXT},      {"datesep", CHARACTER}, {"datezero", FLAG},
    {"datefour", FLAG}, {"timedel", CHARACTER}, {"decdel", CHARACTER},  {"isdir", FLAG},
    {"options", TEXT},  {"table", TEXT},        {"pwdsave", FLAG},      {"dbase4", FLAG},
    {"deleted", FLAG},  {nullptr, TEXT},        {nullptr, FLAG},        {"fetchall", FLAG},
    {"maxrows", TEXT},  {"thodel", CHARACTER},  {"ext", TEXT},          {nullptr, TEXT},
};

// These lists end with 0, which is no id, and the loop in IsKeyAllowed relies on it. They decide
// membership only; the order of keys in a composed string comes from the ids.
constexpr uint16_t kOdbc[] = {DSK_TYP,     DSK_DSN,     DSK_TABLE,   DSK_UID, DSK_PWD,
                              DSK_PWDSAVE, DSK_OPTIONS, DSK_CHARSET, 0};
constexpr uint16_t kDbf[] = {DSK_TYP,     DSK_DSN,     DSK_TABLE, DSK_DBASE4,
                             DSK_DELETED, DSK_CHARSET, DSK_ISDIR, 0};
constexpr uint16_t kTxt[] = {
    DSK_TYP,      DSK_DSN,     DSK_TABLE,  DSK_FIX,     DSK_HDR,     DSK_CHARSET,
    DSK_DEL,      DSK_STR,     DSK_ISDIR,  DSK_DATEDIR, DSK_DATESEP, DSK_DATEZERO,
    DSK_DATEFOUR, DSK_TIMEDEL, DSK_DECDEL, DSK_THODEL,  DSK_EXT,     0};
constexpr uint16_t kDb2[] = {DSK_TYP, DSK_DSN, DSK_TABLE, DSK_FETCHALL, DSK_MAXROWS, 0};
constexpr uint16_t kWsql[] = {DSK_TYP, DSK_DSN, DSK_TABLE, 0};
// FMK admits what DB2 does.
constexpr const uint16_t* kAllowedKeys[] = {kOdbc, kDbf, kTxt, kDb2, kWsql, kDb2};

// No id is bound to a slot.
constexpr ItemInfo kInfos[DSK_LAST] = {};

// Gives null when the allocation fails. The id must be between 1 and 28, as the last case uses it
// to index kKeys.
std::unique_ptr<PoolItem> MakeDefault(uint16_t nId, bool bReadOnly, const String& rFile) {
  const International* pIntl = Application::GetInternational();
  // Going through unsigned char keeps codes above 127 positive: the byte 0xE4 becomes 228, not
  // 65508 where char is signed.
  auto Char = [](char c) { return static_cast<uint16_t>(static_cast<unsigned char>(c)); };
  PoolItem* p = nullptr;
  switch (nId) {
    case DSK_TYP: p = new (std::nothrow) StringItem(nId, "DBF"); break;
    case DSK_CHARSET: p = new (std::nothrow) StringItem(nId, "IBMPC"); break;
    case DSK_HDR:
    case DSK_ISDIR:
    case DSK_DELETED: p = new (std::nothrow) BoolItem(nId, true); break;
    case DSK_DEL: p = new (std::nothrow) UInt16Item(nId, uint16_t{';'}); break;
    case DSK_STR: p = new (std::nothrow) UInt16Item(nId, uint16_t{'"'}); break;
    case DSK_DATEDIR: p = new (std::nothrow) StringItem(nId, "DMY"); break;
    case DSK_DATESEP: p = new (std::nothrow) UInt16Item(nId, uint16_t{'.'}); break;
    case DSK_TIMEDEL: p = new (std::nothrow) UInt16Item(nId, uint16_t{':'}); break;
    case DSK_DECDEL:
      p = new (std::nothrow) UInt16Item(nId, Char(pIntl ? pIntl->GetNumDecimalSep() : '.'));
      break;
    case DSK_THODEL:
      p = new (std::nothrow) UInt16Item(nId, Char(pIntl ? pIntl->GetNumThousandSep() : ','));
      break;
    case DSK_EDITABLE: p = new (std::nothrow) BoolItem(nId, !bReadOnly); break;
    case DSK_MAXROWS: p = new (std::nothrow) StringItem(nId, "2000"); break;
    case DSK_EXT: p = new (std::nothrow) StringItem(nId, "txt"); break;
    case DSK_FILE: p = new (std::nothrow) StringItem(nId, rFile); break;
    default:
      // The CHARACTER ids all have a case above, so what is left here is a flag, false by default,
      // or an empty text.
      if (kKeys[nId - 1].eKind == FLAG)
        p = new (std::nothrow) BoolItem(nId, false);
      else
        p = new (std::nothrow) StringItem(nId, String());
  }
  return std::unique_ptr<PoolItem>(p);
}

// A character setting: a value that begins with a digit is the character's code (a number
// that is no code of a character gives none), any other value its first character.
uint16_t ReadCharacter(const TbeConnectString& rReader, const String& rKey) {
  const String aValue = rReader.GetValue(rKey);
  if (aValue.IsEmpty()) return 0;
  const char c = aValue.GetChar(0);
  // A value of ";" gives 59 here.
  if (c < '0' || c > '9') return static_cast<uint16_t>(static_cast<unsigned char>(c));
  const int32_t n = rReader.GetNumber(rKey, 0);
  // "59" also gives 59, while "300" gives 0. A lone digit is a code too: "9" means character 9,
  // not the digit nine.
  return n >= 1 && n <= 255 ? static_cast<uint16_t>(n) : 0;
}

// An absent flag keeps its default.
const BoolItem* DefaultFlag(const ItemSet& rSet, uint16_t nId) {
  const PoolItem* p = rSet.GetPool().GetDefaultItem(nId);
  return p && p->IsA(BoolItem::StaticType()) ? static_cast<const BoolItem*>(p) : nullptr;
}

void AppendPair(String& rOut, const char* pKey, const String& rValue) {
  rOut += pKey;
  rOut += '=';
  rOut += TbeConnectString::ComposeValue(rValue);
  rOut += ';';
}

// A true flag is the bare key, a false one is spelled out: "hdr;" or "hdr=false;".
void AppendFlag(String& rOut, const char* pKey, bool bValue) {
  rOut += pKey;
  rOut += bValue ? ";" : "=false;";
}

}  // namespace

DataSourceSettings::DataSourceSettings(const String& rFile, bool bReadOnly, const String& rName,
                                       const String& rConnect)
    : aConnect(rConnect), aName(rName), aFile(rFile) {
  for (uint16_t n = 1; n <= DSK_LAST; ++n)
    if (kKeys[n - 1].pKey) aKeys.push_back(DataSourceKeyName{kKeys[n - 1].pKey, n});
  std::unique_ptr<ItemPool> pNew(new (std::nothrow) ItemPool("dummy", DSK_FIRST, DSK_LAST));
  // On a failure here or in the loop below the constructor returns early and pPool stays null; the
  // pool is taken over only once all 28 defaults are in.
  if (!pNew || !pNew->SetItemInfos(kInfos)) return;
  for (uint16_t n = 1; n <= DSK_LAST; ++n) {
    std::unique_ptr<PoolItem> pDefault = MakeDefault(n, bReadOnly, rFile);
    if (!pDefault || !pNew->SetDefault(std::move(pDefault))) return;
  }
  pPool = std::move(pNew);
}

DataSourceSettings::~DataSourceSettings() = default;

uint16_t DataSourceSettings::GetDataSourceType(const String& rCode) {
  const String aCodes(DST_CODES);
  const uint16_t nCount = aCodes.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n)
    if (!rCode.IsEmpty() && aCodes.GetToken(n, ';').EqualsIgnoreCase(rCode))
      return static_cast<uint16_t>(n + 1);
  return DST_NONE;
}

bool DataSourceSettings::IsKeyAllowed(uint16_t nType, uint16_t nId) {
  // The range check protects the index into kAllowedKeys. DST_NONE fails it, so an unknown type
  // admits no key at all.
  if (nType < DST_ODBC || nType > DST_FMK || nId == 0) return false;
  for (const uint16_t* p = kAllowedKeys[nType - 1]; *p; ++p)
    if (*p == nId) return true;
  return false;
}

bool DataSourceSettings::ParseConnectString(ItemSet& rSet) const {
  const TbeConnectString aReader(aConnect, ';', '=', TBE_CONNECT_IGNORECASE);
  // An incomplete string is refused before anything is put, so the set is unchanged.
  if (!aReader.IsComplete()) return false;
  // Collects the keys handled below; whatever the string holds beyond them becomes the options
  // text at the end.
  String aKnown;
  const String aCode = aReader.GetValue("typ");
  const uint16_t nType = GetDataSourceType(aCode);
  // A type of no known code is kept, so that the string it gives stays empty.
  bool bPut = nType != DST_NONE || rSet.Put(StringItem(DSK_TYP, aCode));
  for (const DataSourceKeyName& rKey : aKeys) {
    const uint16_t nId = rKey.nKey;
    // The options item is filled from the remainder, not from a key. A key the type does not admit
    // is not added to aKnown, so its pair stays in the remainder.
    if (nId == DSK_OPTIONS || !IsKeyAllowed(nType, nId)) continue;
    aKnown += rKey.aKey;
    aKnown += ';';
    switch (kKeys[nId - 1].eKind) {
      // Put stands before bPut in the condition so that it runs even after an earlier failure; the
      // result is true only if all puts succeeded.
      case TEXT: bPut = rSet.Put(StringItem(nId, aReader.GetValue(rKey.aKey))) && bPut; break;
      case FLAG: {
        const BoolItem* pDefault = DefaultFlag(rSet, nId);
        const bool bFlag = aReader.GetBool(rKey.aKey, pDefault && pDefault->GetValue());
        bPut = rSet.Put(BoolItem(nId, bFlag)) && bPut;
        break;
      }
      case CHARACTER: bPut = rSet.Put(UInt16Item(nId, ReadCharacter(aReader, rKey.aKey))) && bPut;
    }
  }
  // From "typ=ODBC;dsn=x;foo=1" the type and dsn have become items, and the foo pair is left for
  // the options.
  return rSet.Put(StringItem(DSK_OPTIONS, aReader.GetRemainder(aKnown))) && bPut;
}

String DataSourceSettings::ComposeConnectString(const ItemSet& rSet) const {
  String aOut;
  // With an unknown type the loop skips all keys and the result is empty.
  const uint16_t nType = GetDataSourceType(SettingText(rSet, DSK_TYP));
  const bool bKeepPassword = SettingFlag(rSet, DSK_PWDSAVE);
  String aDeferred;
  for (const DataSourceKeyName& rKey : aKeys) {
    const uint16_t nId = rKey.nKey;
    const char* pKey = kKeys[nId - 1].pKey;
    if (!IsKeyAllowed(nType, nId)) continue;
    switch (nId) {
      case DSK_PWDSAVE: continue;  // written after the password
      case DSK_PWD: {
        const String aValue = SettingText(rSet, nId);
        // The password goes into the string only when the user's setting to save it is on; the
        // flag is written either way, straight after it.
        if (bKeepPassword && !aValue.IsEmpty()) AppendPair(aOut, pKey, aValue);
        AppendFlag(aOut, "pwdsave", bKeepPassword);
        continue;
      }
      case DSK_DSN: {
        const String aValue = SettingText(rSet, nId);
        if (!aValue.IsEmpty())
          AppendPair(aOut, pKey, aValue);
        else if (nType == DST_DBF || nType == DST_TXT || nType == DST_FMK)
          AppendPair(aOut, pKey, TbxGetFullPath("."));
        continue;
      }
      case DSK_OPTIONS: {
        // Pairs kept as they were read may open a brace that nothing closes; written before
        // other pairs, a brace written for one of those would close it and swallow them.
        const String aValue = SettingText(rSet, nId);
        // For ODBC the table pair has a higher id and would still follow, so a text with a brace
        // waits until after the loop.
        if (aValue.Search('{') != STRING_NOTFOUND) {
          aDeferred = aValue;
        } else if (!aValue.IsEmpty()) {
          aOut += aValue;
          aOut += ';';
        }
        continue;
      }
      // Unlike the other texts, the extension is written even when it is empty.
      case DSK_EXT: AppendPair(aOut, pKey, SettingText(rSet, nId)); continue;
      default: break;
    }
    switch (kKeys[nId - 1].eKind) {
      case TEXT: {
        const String aValue = SettingText(rSet, nId);
        if (!aValue.IsEmpty()) AppendPair(aOut, pKey, aValue);
        break;
      }
      case FLAG: AppendFlag(aOut, pKey, SettingFlag(rSet, nId)); break;
      case CHARACTER: {
        const uint16_t nCode = SettingCode(rSet, nId);
        // The code is written as a number, so ";" becomes "del=59;" and cannot be taken for the
        // end of the pair; ReadCharacter turns it back. Code 0 means no character, and its key is
        // left out.
        if (nCode) AppendPair(aOut, pKey, String(static_cast<uint32_t>(nCode)));
      }
    }
  }
  // Nothing is appended after this, so an open brace in the text has no later pair to swallow.
  if (!aDeferred.IsEmpty()) {
    aOut += aDeferred;
    aOut += ';';
  }
  return aOut;
}
