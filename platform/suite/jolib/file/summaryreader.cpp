/*
 * Walks from the stream's header to its first section, through that section's table of properties
 * to the title's value, and decodes the value into a String. Reads are held first to the whole
 * stream and then to the section alone, so an offset that leads outside does not reach foreign
 * memory. The code page and the title's offset are gathered in one pass and the text is decoded
 * afterwards, because the table may name the code page after the title.
 */
#include "file/summaryreader.h"

#include <glib.h>

#include <cstring>
#include <string>

#include "file/jotext.h"

namespace jo {

namespace {

// The format's id of the summary information, as its bytes lie in the file.
constexpr uint8_t kSummaryFormat[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                        0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr uint32_t kCodePageId = 1;
constexpr uint32_t kTitleId = 2;
constexpr uint32_t kTypeI2 = 0x0002;
constexpr uint32_t kTypeLpstr = 0x001E;
constexpr uint32_t kTypeLpwstr = 0x001F;
constexpr uint32_t kUtf16 = 1200;
// Stored as a 16-bit value, bytes E9 FD; Get16 reads it unsigned, so it arrives here as 65001 and
// not as a negative number.
constexpr uint32_t kUtf8 = 65001;

// Bytes with bounds: every read answers false past the end.
class Bytes {
 public:
  Bytes(const uint8_t* pNewData, uint64_t nNewSize) : pData(pNewData), nSize(nNewSize) {}
  bool Get16(uint64_t nAt, uint32_t& r) const {
    // Callers pass 32-bit offsets widened to 64 bits plus small constants, so this sum cannot
    // wrap.
    if (nAt + 2 > nSize) return false;
    r = static_cast<uint32_t>(pData[nAt] | pData[nAt + 1] << 8);
    return true;
  }
  bool Get32(uint64_t nAt, uint32_t& r) const {
    if (nAt + 4 > nSize) return false;
    r = static_cast<uint32_t>(pData[nAt]) | static_cast<uint32_t>(pData[nAt + 1]) << 8 |
        static_cast<uint32_t>(pData[nAt + 2]) << 16 | static_cast<uint32_t>(pData[nAt + 3]) << 24;
    return true;
  }
  // Compares with the bytes that are left instead of adding, so that no count can wrap the sum.
  bool Has(uint64_t nAt, uint64_t nCount) const { return nAt <= nSize && nCount <= nSize - nAt; }
  // Checks nothing: ask Has for the range first.
  const uint8_t* At(uint64_t nAt) const { return pData + nAt; }

 private:
  const uint8_t* pData;
  uint64_t nSize;
};

// A title's bytes of a code page as a text of the system's; the code pages that GLib cannot
// convert keep their bytes as they are.
bool Decode(const char* pBytes, size_t nCount, uint32_t nCodePage, String& rTitle) {
  // The count may include the closing zero, so the text ends at the first zero byte or at nCount.
  const std::string aRaw(pBytes, strnlen(pBytes, nCount));
  if (nCodePage == 1252 || nCodePage == 0) {
    if (aRaw.size() > STRING_MAXLEN) return false;
    rTitle = String(aRaw.data(), static_cast<uint16_t>(aRaw.size()));
    return rTitle.Len() == aRaw.size();
  }
  if (nCodePage == kUtf8) return FromUtf8(aRaw.c_str(), rTitle);
  const std::string aCharset = "CP" + std::to_string(nCodePage);
  gchar* pUtf8 = g_convert(aRaw.data(), static_cast<gssize>(aRaw.size()), "UTF-8",
                           aCharset.c_str(), nullptr, nullptr, nullptr);
  // A failed conversion, be it an unknown code page or bytes invalid in it, falls back to 1252,
  // whose branch returns without converting, so this recurses once at most.
  const bool bOk = pUtf8 != nullptr ? FromUtf8(pUtf8, rTitle) : Decode(pBytes, nCount, 1252, rTitle);
  g_free(pUtf8);
  return bOk;
}

bool DecodeUtf16(const uint8_t* pBytes, uint32_t nChars, String& rTitle) {
  std::u16string aChars;
  for (uint32_t i = 0; i < nChars; ++i) {
    // Put together from single bytes, low one first, since the text may lie at an odd address.
    const auto c = static_cast<char16_t>(pBytes[2 * i] | pBytes[2 * i + 1] << 8);
    if (c == 0) break;
    aChars += c;
  }
  gchar* pUtf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(aChars.data()),
                                 static_cast<glong>(aChars.size()), nullptr, nullptr, nullptr);
  // Unpaired halves of a pair say nothing readable.
  const bool bOk = pUtf8 != nullptr && FromUtf8(pUtf8, rTitle);
  g_free(pUtf8);
  return bOk;
}

}  // namespace

bool ReadSummaryTitle(const uint8_t* pData, uint32_t nSize, String& rTitle) {
  rTitle = String();
  const Bytes aBytes(pData, nSize);
  uint32_t nOrder = 0, nSets = 0, nSection = 0;
  if (!aBytes.Get16(0, nOrder) || nOrder != 0xFFFE || !aBytes.Get32(24, nSets) || nSets == 0 ||
      !aBytes.Has(28, 20) || std::memcmp(aBytes.At(28), kSummaryFormat, 16) != 0 ||
      !aBytes.Get32(44, nSection))
    return false;
  // A section opens with its size and its property count, then 8 bytes for each property: one of
  // 48 bytes can list (48 - 8) / 8 = 5. The test for less than 8 comes first to keep that
  // subtraction from wrapping.
  uint32_t nSectionSize = 0, nProperties = 0;
  if (!aBytes.Get32(nSection, nSectionSize) || !aBytes.Get32(uint64_t{nSection} + 4, nProperties) ||
      nSectionSize < 8 || !aBytes.Has(nSection, nSectionSize) ||
      nProperties > (nSectionSize - 8) / 8)
    return false;
  // Offsets inside the section are held to the section.
  const Bytes aSection(aBytes.At(nSection), nSectionSize);
  uint32_t nCodePage = 0, nTitleAt = 0;
  for (uint32_t i = 0; i < nProperties; ++i) {
    uint32_t nId = 0, nAt = 0;
    if (!aSection.Get32(8 + 8 * uint64_t{i}, nId) || !aSection.Get32(12 + 8 * uint64_t{i}, nAt))
      return false;
    uint32_t nType = 0;
    // A code page of another type is passed over; nCodePage then stays 0, which Decode treats as
    // 1252.
    if (nId == kCodePageId && aSection.Get32(nAt, nType) && nType == kTypeI2 &&
        !aSection.Get16(uint64_t{nAt} + 4, nCodePage))
      return false;
    if (nId == kTitleId) nTitleAt = nAt;
  }
  // Offset 0 is the section's own size field, so it can stand for "no title".
  if (nTitleAt == 0) return true;
  uint32_t nType = 0, nCount = 0;
  if (!aSection.Get32(nTitleAt, nType) || !aSection.Get32(uint64_t{nTitleAt} + 4, nCount))
    return false;
  const uint64_t nText = uint64_t{nTitleAt} + 8;
  if (nType == kTypeLpwstr || (nType == kTypeLpstr && nCodePage == kUtf16)) {
    // Widened before doubling: in 32 bits a count of 0x80000000 would become 0 and pass the check.
    return aSection.Has(nText, 2 * uint64_t{nCount}) &&
           DecodeUtf16(aSection.At(nText), nCount, rTitle);
  }
  return nType == kTypeLpstr && aSection.Has(nText, nCount) &&
         Decode(reinterpret_cast<const char*>(aSection.At(nText)), nCount, nCodePage, rTitle);
}

}  // namespace jo
