/*
 * Packs a content into one byte string and takes it apart again. Write puts out the mark, the
 * text, then the counted links and the counted pictures; Read takes them in the same order through
 * Reader, which keeps the place in the bytes, so a change to one needs its match in the other.
 * Read builds its result aside and hands it over only when everything has passed.
 */
#include "quilletownformat.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'Q', 'L', 'T', '4'};
// More links or pictures than this are no document of ours.
constexpr uint32_t kMaxCount = 1u << 16;

// Low byte first, whatever the machine's own order: 258 gives the bytes 2, 1, 0, 0.
void PutNumber(std::string& rOut, uint32_t n) {
  for (int i = 0; i < 4; ++i) rOut += static_cast<char>((n >> (8 * i)) & 0xFF);
}

void PutText(std::string& rOut, const std::string& rText) {
  PutNumber(rOut, static_cast<uint32_t>(rText.size()));
  rOut += rText;
}

class Reader {
 public:
  Reader(const char* pNewData, size_t nNewLen) : pData(pNewData), nLen(nNewLen) {}
  bool Number(uint32_t& r) {
    if (nLen - nPos < 4) return false;
    r = 0;
    for (int i = 0; i < 4; ++i)
      r |= static_cast<uint32_t>(static_cast<unsigned char>(pData[nPos + i])) << (8 * i);
    nPos += 4;
    return true;
  }
  bool Text(std::string& r) {
    uint32_t n = 0;
    // The length is compared with what is left rather than added to nPos, so a huge one cannot
    // wrap round.
    if (!Number(n) || n > nLen - nPos || n > QUILLET_MAX_BYTES) return false;
    r.assign(pData + nPos, n);
    nPos += n;
    return true;
  }
  bool AtEnd() const { return nPos == nLen; }

 private:
  const char* pData;
  size_t nLen;
  // Begins past the mark, so Starts has to have passed before: with fewer than 4 bytes nLen - nPos
  // would wrap.
  size_t nPos = 4;
};

}  // namespace

bool QuilletOwnFormat::Starts(const char* pData, size_t nLen) {
  return nLen >= 4 && std::memcmp(pData, kMagic, 4) == 0;
}

std::string QuilletOwnFormat::Write(const QuilletContent& rContent) {
  std::string aOut(kMagic, 4);
  PutText(aOut, rContent.GetText());
  PutNumber(aOut, static_cast<uint32_t>(rContent.GetLinks().size()));
  for (const QuilletLink& r : rContent.GetLinks()) {
    PutNumber(aOut, r.nStart);
    PutNumber(aOut, r.nLen);
    PutText(aOut, r.aHref);
  }
  PutNumber(aOut, static_cast<uint32_t>(rContent.GetPictures().size()));
  for (const QuilletPicture& r : rContent.GetPictures()) {
    PutNumber(aOut, r.nPos);
    PutText(aOut, r.aSource);
    PutText(aOut, r.aType);
    PutText(aOut, r.aBytes);
  }
  return aOut;
}

bool QuilletOwnFormat::Read(const char* pData, size_t nLen, QuilletContent& rOut) {
  rOut.Clear();
  if (!Starts(pData, nLen) || nLen > QUILLET_MAX_BYTES + (1u << 20)) return false;
  Reader aIn(pData, nLen);
  std::string aText;
  uint32_t nCount = 0;
  if (!aIn.Text(aText) || !aIn.Number(nCount) || nCount > kMaxCount) return false;
  QuilletContent aContent;
  uint32_t nPos = 0;
  for (uint32_t n = 0; n < nCount; ++n) {
    uint32_t nStart = 0;
    uint32_t nLinkLen = 0;
    std::string aHref;
    if (!aIn.Number(nStart) || !aIn.Number(nLinkLen) || !aIn.Text(aHref)) return false;
    // Links in order, apart, within the text.
    if (nStart < nPos || nLinkLen == 0 || nStart > aText.size() ||
        nLinkLen > aText.size() - nStart)
      return false;
    // nPos is the end of the link before, so the text between the two goes in plain. After a link
    // at 2 of length 3 the next may start at 5 but not at 4.
    aContent.AppendText(aText.substr(nPos, nStart - nPos));
    aContent.AppendLink(aText.substr(nStart, nLinkLen), aHref);
    nPos = nStart + nLinkLen;
  }
  aContent.AppendText(aText.substr(nPos));
  if (!aIn.Number(nCount) || nCount > kMaxCount) return false;
  size_t nBytes = 0;
  uint32_t nLast = 0;
  for (uint32_t n = 0; n < nCount; ++n) {
    QuilletPicture a;
    if (!aIn.Number(a.nPos) || !aIn.Text(a.aSource) || !aIn.Text(a.aType) || !aIn.Text(a.aBytes))
      return false;
    nBytes += a.aBytes.size();
    // Places may repeat or equal the text's length, for pictures side by side or after the last
    // letter. The byte limit holds for all pictures together.
    if (a.nPos < nLast || a.nPos > aText.size() || nBytes > QUILLET_MAX_BYTES) return false;
    nLast = a.nPos;
    aContent.GetPictures().push_back(std::move(a));
  }
  if (!aIn.AtEnd()) return false;
  rOut = std::move(aContent);
  return true;
}
