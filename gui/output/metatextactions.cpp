/*
 * Draws, stores, moves and scales recorded texts, and keeps the position array of the array kind
 * in step with its count. Plain and stretched texts are written whole with their index and length,
 * while the array kind writes only the part drawn and its positions. Reading takes the fields in
 * the order of writing, through a reader that remembers failure. Text that goes past the array's
 * end is cut when it is recorded, drawn or written.
 */
#include "output/metatextactions.h"

#include <algorithm>
#include <limits>
#include <new>

#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

namespace {

// Null means either nothing to copy or no memory; Clone tells the two apart by the source's count.
std::unique_ptr<int32_t[]> CopyPositions(const int32_t* pSource, uint32_t nCount) {
  if (!pSource || nCount == 0) return nullptr;
  std::unique_ptr<int32_t[]> p(new (std::nothrow) int32_t[nCount]);
  if (p) std::copy(pSource, pSource + nCount, p.get());
  return p;
}

}  // namespace

MetaTextArrayAction::MetaTextArrayAction(const Point& rPoint, const String& rText,
                                         const int32_t* pNewPositions, uint16_t nNewIndex,
                                         uint16_t nNewLen)
    : MetaAction(kType),
      aPoint(rPoint),
      aText(rText),
      nIndex(nNewIndex),
      nLen(nNewLen == 0xFFFF ? rText.Len() : nNewLen) {
  // The first character stands at the point itself, so a single character needs no position.
  if (nLen < 2 || !pNewPositions) return;
  // The caller's array is only as long as the part drawn: never read past the text.
  const uint32_t nAfterIndex = nNewIndex < rText.Len() ? uint32_t{rText.Len()} - nNewIndex : 0;
  // With 10 characters, index 7 and length 6, five positions are wanted but three are kept.
  const uint32_t nCount = std::min<uint32_t>(uint32_t{nLen} - 1, nAfterIndex);
  pPositions = CopyPositions(pNewPositions, nCount);
  nPositions = pPositions ? nCount : 0;
}

MetaTextArrayAction::MetaTextArrayAction(const MetaTextArrayAction& r)
    : MetaAction(r),
      aPoint(r.aPoint),
      aText(r.aText),
      nIndex(r.nIndex),
      nLen(r.nLen),
      pPositions(CopyPositions(r.pPositions.get(), r.nPositions)) {
  nPositions = pPositions ? r.nPositions : 0;
}

MetaTextArrayAction::~MetaTextArrayAction() = default;

MetaTextArrayAction* MetaTextArrayAction::Clone(const MetaTextArrayAction& r) {
  MetaTextArrayAction* p = new (std::nothrow) MetaTextArrayAction(r);
  // The source has positions and the copy has none: the allocation failed, and a copy without them
  // would draw differently.
  if (p && r.GetPositionCount() && !p->pPositions) {
    delete p;
    return nullptr;
  }
  return p;
}

void MetaTextArrayAction::SetPositions(std::unique_ptr<int32_t[]> pNewPositions, uint32_t nCount) {
  pPositions = std::move(pNewPositions);
  nPositions = pPositions ? nCount : 0;
}

void MetaTextAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawText(aPoint, aText, nIndex, nLen);
}
void MetaTextAction::Write(Stream& s) const {
  const uint32_t n = aText.Len();
  // The fixed 25 bytes are the length field (4), the point (8), index, length and count (12) and
  // the byte after the text (1).
  s << (kRecordLen + n);
  PutPoint(s, aPoint);
  s << uint32_t{nIndex} << uint32_t{nLen} << n;
  PutChars(s, aText, 0, n);
}
void MetaTextAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  aPoint = r.GetPoint();
  nIndex = static_cast<uint16_t>(r.U32());
  nLen = static_cast<uint16_t>(r.U32());
  aText = r.GetText(r.U32(), rState);
}
void MetaTextAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaTextAction::Scale(const MetaScaler& s) { s.Apply(aPoint); }

void MetaTextArrayAction::Execute(OutputDevice& rDevice) {
  // The device reads length - 1 positions: never more than the array holds.
  uint16_t nDrawLen = nLen;
  // With 3 positions and a length of 8, four characters are drawn. Without an array the length
  // goes through unchanged.
  if (pPositions && uint32_t{nDrawLen} > nPositions + 1)
    nDrawLen = static_cast<uint16_t>(std::min<uint32_t>(nPositions + 1, 0xFFFF));
  rDevice.DrawTextArray(aPoint, aText, pPositions.get(), nIndex, nDrawLen);
}

void MetaTextArrayAction::Write(Stream& s) const {
  const uint32_t nTextLen = aText.Len();
  // The part is cut to the text: index 4 and length 10 in a text of 6 characters leave 2.
  uint32_t m = nLen;
  if (nIndex >= nTextLen)
    m = 0;
  else if (uint32_t{nIndex} + m > nTextLen)
    m = nTextLen - nIndex;
  // The test for m > 0 comes first because m - 1 would wrap at 0.
  const uint32_t e = pPositions && m > 0 ? std::min(m - 1, GetPositionCount()) : 0;
  // Five characters with four positions make 29 + 5 + 16 = 50.
  s << (kRecordLen + m + 4 * e);
  PutPoint(s, aPoint);
  // The index is written as 0 because the stored text starts at the part drawn.
  s << uint32_t{0} << m << m << e;
  // An index past the end is moved to the end, so that only the closing zero is written.
  PutChars(s, aText, nIndex < nTextLen ? nIndex : nTextLen, m);
  for (uint32_t i = 0; i < e; ++i) s << pPositions[i];
}

void MetaTextArrayAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  aPoint = r.GetPoint();
  nIndex = static_cast<uint16_t>(r.U32());
  const uint32_t nLength = r.U32();
  const uint32_t m = r.U32();
  const uint32_t e = r.U32();
  aText = r.GetText(m, rState);
  // Fewer positions than the length needs: the length follows the positions. A text without
  // positions keeps its length.
  uint32_t nMax = std::min({nLength, m, uint32_t{0xFFFE}});
  // Three positions serve four characters at most.
  if (e > 0) nMax = std::min(nMax, e + 1);
  nLen = static_cast<uint16_t>(nMax);
  // Dividing the bytes left avoids an overflow of e * 4, and testing before the allocation keeps a
  // false count from asking for a huge block.
  if (e > 0 && r.Ok() && e <= r.Left() / 4) {
    std::unique_ptr<int32_t[]> pPos(new (std::nothrow) int32_t[e]);
    if (!pPos) {
      r.Fail();
      return;
    }
    for (uint32_t i = 0; i < e; ++i) pPos[i] = r.I32();
    SetPositions(std::move(pPos), e);
  } else if (e > 0) {
    r.Fail();  // positions beyond the body
  }
}

void MetaTextArrayAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaTextArrayAction::Scale(const MetaScaler& s) {
  s.Apply(aPoint);
  // The positions run along the text's line and take the horizontal scale.
  for (uint32_t i = 0; i < GetPositionCount(); ++i) pPositions[i] = s.X(pPositions[i]);
}

void MetaStretchTextAction::Execute(OutputDevice& rDevice) {
  // The device takes a signed width, so a larger one is held at the limit instead of turning
  // negative.
  const uint32_t nDrawWidth = std::min<uint32_t>(nWidth, std::numeric_limits<int32_t>::max());
  rDevice.DrawStretchText(aPoint, aText, static_cast<int32_t>(nDrawWidth), nIndex, nLen);
}
void MetaStretchTextAction::Write(Stream& s) const {
  const uint32_t n = aText.Len();
  // The fixed part is four bytes longer than a plain text's, for the width.
  s << (kRecordLen + n);
  PutPoint(s, aPoint);
  s << uint32_t{nIndex} << uint32_t{nLen} << nWidth << n;
  PutChars(s, aText, 0, n);
}
void MetaStretchTextAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  aPoint = r.GetPoint();
  nIndex = static_cast<uint16_t>(r.U32());
  nLen = static_cast<uint16_t>(r.U32());
  nWidth = r.U32();
  aText = r.GetText(r.U32(), rState);
}
void MetaStretchTextAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaStretchTextAction::Scale(const MetaScaler& s) {
  s.Apply(aPoint);
  nWidth = s.UnsignedX(nWidth);
}
