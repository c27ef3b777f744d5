/*
 * Holds three option bits in nFlags and moves them to and from a versioned stream record. Load and
 * Store both walk kStoredBits, so a stored record reads back into the same bits. Load answers 0
 * whatever the record holds.
 */
#include "services/lingu/spellflagsconfigitem.h"

#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kutils/stream.h"

namespace {

// The order the bits are stored in.
constexpr uint16_t kStoredBits[3] = {1, 2, 0};

}  // namespace

void SpellFlagsConfigItem::SetBit(uint16_t nBit, bool b) {
  const auto nMask = static_cast<uint8_t>(1u << nBit);
  nFlags = static_cast<uint8_t>(b ? nFlags | nMask : nFlags & ~nMask);
  MarkChanged();
}

int SpellFlagsConfigItem::Load(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  uint16_t nVersion = 0;
  rStream >> nVersion;
  uint8_t nNew = 0;
  if (nVersion == 1) {
    uint16_t nSkipped = 0;
    rStream >> nSkipped;
  } else if (nVersion == VERSION) {
    for (uint16_t nBit : kStoredBits) {
      uint8_t n = 0;
      rStream >> n;
      if (n != 0) nNew = static_cast<uint8_t>(nNew | (1u << nBit));
    }
  }
  // A record cut short gives 0, not the bits read so far: version 2 followed by a single byte 1
  // would otherwise leave 0x02.
  nFlags = rStream.HasError() || rStream.IsEof() ? 0 : nNew;
  return 0;
}

bool SpellFlagsConfigItem::Store(Stream& rStream) {
  StreamFormatSaver aFormat(rStream);
  rStream << VERSION;
  for (uint16_t nBit : kStoredBits) rStream << static_cast<uint8_t>(GetBit(nBit) ? 1 : 0);
  return !rStream.HasError();
}

String SpellFlagsConfigItem::GetItemName() const { return ResourceString(TlvResId(NAME_ID)); }

void SpellFlagsConfigItem::SetDefault() {
  nFlags = 0;
  ConfigItem::SetDefault();
}
