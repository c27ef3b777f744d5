/*
 * Holds the HTML options as one record and moves it to and from a stream. Load fills a fresh
 * record and assigns it whole at the end, so a failure on the way leaves the current options
 * intact. The setters mark the item changed even when the value stays the same.
 */
#include "services/options/htmloptionsconfigitem.h"

#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kutils/stream.h"

namespace {

constexpr uint16_t kDefaultSizes[HtmlOptionsConfigItem::SIZE_COUNT] = {7, 10, 12, 14, 18, 24, 36};

}  // namespace

HtmlOptionsConfigItem::HtmlOptionsConfigItem() : ConfigItem(HTML_OPTIONS_CONFIG_ITEM) {
  SetDefault();
}

HtmlOptionsConfigItem::~HtmlOptionsConfigItem() = default;

// An index past the last size gives 0.
uint16_t HtmlOptionsConfigItem::GetFontSize(uint16_t nIndex) const {
  return nIndex < SIZE_COUNT ? aRecord.aFontSizes[nIndex] : 0;
}

void HtmlOptionsConfigItem::SetFontSize(uint16_t nIndex, uint16_t nSize) {
  if (nIndex >= SIZE_COUNT) return;
  aRecord.aFontSizes[nIndex] = nSize;
  MarkChanged();
}

void HtmlOptionsConfigItem::SetMode(uint16_t nMode) {
  // Modes run from 0 to 3; a higher one is ignored without marking the item.
  if (nMode > 3) return;
  aRecord.nMode = nMode;
  MarkChanged();
}

void HtmlOptionsConfigItem::SetFlag(uint16_t nBit, bool b) {
  aRecord.nFlags = static_cast<uint16_t>(b ? aRecord.nFlags | nBit : aRecord.nFlags & ~nBit);
  MarkChanged();
}

int HtmlOptionsConfigItem::Load(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  uint16_t nVersion = 0;
  rStream >> nVersion;
  if (rStream.HasError() || rStream.IsEof() || nVersion < OLDEST_VERSION) return 1;
  Record aNew{};
  rStream >> aNew.nFlags >> aNew.nMode;
  for (uint16_t& r : aNew.aFontSizes) rStream >> r;
  // A record cut short is no record: the item keeps what it had.
  if (rStream.HasError() || rStream.IsEof()) return 1;
  // For records before version 3 flag 0x10 is switched on, as in the defaults: stored flags 0x0001
  // become 0x0011.
  if (nVersion < 3) aNew.nFlags = static_cast<uint16_t>(aNew.nFlags | 0x10);
  aRecord = aNew;
  return 0;
}

bool HtmlOptionsConfigItem::Store(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  // The order must match the reads in Load: version, flags, mode, then the sizes.
  rStream << VERSION << aRecord.nFlags << aRecord.nMode;
  for (const uint16_t n : aRecord.aFontSizes) rStream << n;
  return !rStream.HasError();
}

String HtmlOptionsConfigItem::GetItemName() const { return ResourceString(TlvResId(NAME_ID)); }

// Also called by the constructor, so it must not depend on earlier record values.
void HtmlOptionsConfigItem::SetDefault() {
  aRecord.nFlags = 0x0010;
  aRecord.nMode = 2;
  for (uint16_t n = 0; n < SIZE_COUNT; ++n) aRecord.aFontSizes[n] = kDefaultSizes[n];
  ConfigItem::SetDefault();
}
