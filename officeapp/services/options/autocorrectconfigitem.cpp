/*
 * Keeps the autocorrect list and its options in step with a stored record. One table, kRows,
 * drives both directions: Store writes a byte for each row in table order, and Load walks the same
 * rows, passing over those newer than the record. The list may be missing, so every method that
 * touches it checks first, while the option bits live in the item itself. Load gathers all values
 * in locals and applies them only after the whole record has been read.
 */
#include "services/options/autocorrectconfigitem.h"

#include <new>

#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kutils/stream.h"
#include "tavfrm/configstore.h"

namespace {

// How a row's byte is used: as a list flag, as a bit of nOptions, or as one of the two characters,
// whose rows leave nBit at 0.
enum class Row : uint8_t { FLAG, OPTION, CHAR1, CHAR2 };

struct StoredRow {
  Row eKind;
  uint32_t nBit;  // the flag, or the option bit's mask
  // The first record version that holds the row; 0 means the row is read from every record.
  uint16_t nFromVersion;
};

// The order here is the byte order of the record, so moving a row makes existing records load
// wrongly. A new row needs a raised VERSION and that number as its nFromVersion. A version 343
// record, for example, yields 17 bytes, as only the row for 0x800 is passed over.
constexpr StoredRow kRows[] = {
    {Row::FLAG, 0x100, 0},   {Row::FLAG, 0x080, 0},   {Row::FLAG, 0x002, 0},
    {Row::FLAG, 0x001, 0},   {Row::FLAG, 0x004, 0},   {Row::FLAG, 0x008, 0},
    {Row::FLAG, 0x010, 0},   {Row::FLAG, 0x020, 0},   {Row::FLAG, 0x040, 0},
    {Row::OPTION, 0x08, 0},  {Row::OPTION, 0x01, 0},  {Row::OPTION, 0x02, 0},
    {Row::OPTION, 0x04, 0},  {Row::CHAR1, 0, 0},      {Row::CHAR2, 0, 0},
    {Row::FLAG, 0x200, 343}, {Row::FLAG, 0x400, 343}, {Row::FLAG, 0x800, 355},
};

}  // namespace

AutoCorrectConfigItem::AutoCorrectConfigItem() : AutoCorrectConfigItem(GetListFileName()) {}

AutoCorrectConfigItem::AutoCorrectConfigItem(const String& rFileName)
    : ConfigItem(AUTOCORRECT_CONFIG_ITEM),
      pList(new (std::nothrow) AutoCorrectList(rFileName)) {}

AutoCorrectConfigItem::~AutoCorrectConfigItem() = default;

// Static because the default constructor calls it before any part of the object exists. A path
// "C:\cfg" gives "C:\cfg\autocorr.dat"; with no application, store or path the bare file name is
// left.
String AutoCorrectConfigItem::GetListFileName() {
  TlvApplication* pApp = TlvApplication::Get();
  ConfigStore* pStore = pApp ? pApp->GetConfigManager() : nullptr;
  String aName = pStore ? pStore->GetPath(CONFIG_PATH_AUTOCORRECT) : String();
  if (!aName.IsEmpty() && aName.GetChar(aName.Len() - 1) != '\\') aName += '\\';
  aName += "autocorr.dat";
  return aName;
}

void AutoCorrectConfigItem::SetAutoCorrectList(AutoCorrectList* pNewList) {
  // Resetting the pointer to the list it already owns would delete that list and keep a dangling
  // pointer.
  if (!pNewList || pNewList == pList.get()) return;
  // The flags have to be compared before the reset below deletes the old list.
  if (!pList || pNewList->GetFlags() != pList->GetFlags()) MarkChanged();
  pList.reset(pNewList);
}

int AutoCorrectConfigItem::Load(Stream& rStream) {
  MarkChanged();
  StreamFormatSaver aFormat(rStream);
  uint16_t nVersion = 0;
  rStream >> nVersion;
  uint32_t nWord = 0;
  // Starts from the current options because the rows cover only the low four bits; the high four
  // survive a load.
  uint8_t nNewOptions = nOptions;
  uint8_t aChars[2] = {};
  for (const StoredRow& r : kRows) {
    // A row the record lacks takes no byte from the stream, and its flag stays 0 in nWord, so the
    // list ends up with that flag cleared.
    if (r.nFromVersion > nVersion) continue;
    uint8_t n = 0;
    rStream >> n;
    switch (r.eKind) {
      case Row::FLAG:
        if (n) nWord |= r.nBit;
        break;
      case Row::OPTION:
        nNewOptions = static_cast<uint8_t>(n ? nNewOptions | r.nBit : nNewOptions & ~r.nBit);
        break;
      case Row::CHAR1: aChars[0] = n; break;
      case Row::CHAR2: aChars[1] = n; break;
    }
  }
  // A record cut short is no record: the item keeps what it had.
  if (rStream.HasError() || rStream.IsEof()) return 1;
  nOptions = nNewOptions;
  // Without a list the values are read and dropped.
  if (pList) {
    pList->SetChar(1, aChars[0]);
    pList->SetChar(2, aChars[1]);
    // Every flag is taken as stored, none set too: a user may have cleared them all.
    pList->SetFlags(nWord, true);
    pList->SetFlags(0xFFFF & ~nWord, false);
  }
  return 0;
}

bool AutoCorrectConfigItem::Store(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  rStream << VERSION;
  // Without a list the flags and both characters are written as 0, which keeps the record at its
  // full length.
  const uint32_t nFlags = pList ? pList->GetFlags() : 0;
  for (const StoredRow& r : kRows) {
    uint8_t n = 0;
    switch (r.eKind) {
      case Row::FLAG: n = (nFlags & r.nBit) ? 1 : 0; break;
      case Row::OPTION: n = (nOptions & r.nBit) ? 1 : 0; break;
      case Row::CHAR1: n = pList ? pList->GetChar(1) : 0; break;
      case Row::CHAR2: n = pList ? pList->GetChar(2) : 0; break;
    }
    rStream << n;
  }
  return !rStream.HasError();
}

String AutoCorrectConfigItem::GetItemName() const { return ResourceString(TlvResId(NAME_ID)); }

void AutoCorrectConfigItem::SetDefault() {
  if (pList) {
    pList->SetFlags(DEFAULT_FLAGS, true);
    pList->SetFlags(~DEFAULT_FLAGS, false);
  }
  // Sets option bit 3, clears bits 0 to 2 and keeps the high four: 0xA5 becomes 0xA8.
  nOptions = static_cast<uint8_t>((nOptions & 0xF0) | 0x08);
  ConfigItem::SetDefault();
}
