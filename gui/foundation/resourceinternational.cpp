/*
 * Rebuilds international settings in one pass over a resource: a flag word, the languages, a new
 * International made from them, then the announced settings. The order of the reads is the order
 * of the data, so it must not change. When the resource ends early, the settings applied so far
 * remain.
 */
#include "foundation/resourceinternational.h"

#include "foundation/resourcevaluereader.h"
#include "kutils/international.h"

namespace {

enum class FieldKind : uint8_t { Word, Byte, Text };

// Settings 1 to 24 in their order; a byte field takes a word of which the low byte counts.
constexpr FieldKind aSettingKinds[24] = {
    FieldKind::Word, FieldKind::Byte, FieldKind::Byte, FieldKind::Byte, FieldKind::Word,
    FieldKind::Word, FieldKind::Text, FieldKind::Byte, FieldKind::Text, FieldKind::Word,
    FieldKind::Text, FieldKind::Byte, FieldKind::Text, FieldKind::Word, FieldKind::Byte,
    FieldKind::Text, FieldKind::Text, FieldKind::Byte, FieldKind::Word, FieldKind::Word,
    FieldKind::Word, FieldKind::Word, FieldKind::Byte, FieldKind::Word,
};

// Applies settings nFirst .. nLast announced by bits nFirstBit on of the flags; false when
// the resource ended early.
bool ApplySettings(ResourceValueReader& rReader, International& rIntn, uint16_t nFlags,
                   uint16_t nFirstBit, uint16_t nFirst, uint16_t nLast) {
  for (uint16_t nSetting = nFirst; nSetting <= nLast; ++nSetting) {
    // In the first flag word bit 2 announces setting 1 and bit 15 setting 14; in the second, bit 0
    // announces 15 and bit 9 announces 24.
    if (!(nFlags & (1u << (nFirstBit + nSetting - nFirst)))) continue;
    uint16_t nValue = 0;
    String aText;
    bool bRead = aSettingKinds[nSetting - 1] == FieldKind::Text ? rReader.ReadString(aText)
                                                                : rReader.ReadShort(nValue);
    if (!bRead) return false;
    rIntn.ApplyResourceSetting(nSetting, nValue, aText);
  }
  return true;
}

}  // namespace

ResourceInternational::ResourceInternational(const ResourceId& rId, International& rIntn) {
  ResourceValueReader aReader(rId, WindowType::International);
  uint16_t nFlags = 0;
  if (!aReader.ReadShort(nFlags)) return;
  uint16_t nLanguage = 0;
  uint16_t nFormatLanguage = 0;
  // The format language follows the first language unless bit 1 brings its own.
  if ((nFlags & 0x0001) && aReader.ReadShort(nLanguage)) nFormatLanguage = nLanguage;
  if (nFlags & 0x0002) aReader.ReadShort(nFormatLanguage);
  // This replaces all earlier settings, so it waits until the flag word has been read.
  rIntn = International(nLanguage, nFormatLanguage);
  if (!ApplySettings(aReader, rIntn, nFlags, 2, 1, 14)) return;
  uint16_t nFlags2 = 0;
  if (aReader.ReadShort(nFlags2)) ApplySettings(aReader, rIntn, nFlags2, 0, 15, 24);
}
