#include "output/metatextactions.h"

#include <algorithm>
#include <limits>
#include <new>

#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

namespace {

std::unique_ptr<int32_t[]> CopyPositions(const int32_t* pSource, uint32_t nCount) {
  if (!pSource || nCount == 0) return nullptr;
  std::unique_ptr<int32_t[]> p(new (std::nothrow) int32_t[nCount]);
  if (p) std::copy(pSource, pSource + nCount, p.get());
  return p;
}

}  // namespace

MetaTextArrayAction::MetaTextArrayAction(const Point& rPoint, const String& rText,
                                         const int32_t* pPositions, uint16_t nIndex, uint16_t nLen)
    : MetaAction(kType),
      maPoint(rPoint),
      maText(rText),
      mnIndex(nIndex),
      mnLen(nLen == 0xFFFF ? rText.Len() : nLen) {
  if (mnLen < 2 || !pPositions) return;
  // The caller's array is only as long as the part drawn: never read past the text.
  const uint32_t nAfterIndex = nIndex < rText.Len() ? uint32_t{rText.Len()} - nIndex : 0;
  const uint32_t nCount = std::min<uint32_t>(uint32_t{mnLen} - 1, nAfterIndex);
  mpPositions = CopyPositions(pPositions, nCount);
  mnPositions = mpPositions ? nCount : 0;
}

MetaTextArrayAction::MetaTextArrayAction(const MetaTextArrayAction& r)
    : MetaAction(r),
      maPoint(r.maPoint),
      maText(r.maText),
      mnIndex(r.mnIndex),
      mnLen(r.mnLen),
      mpPositions(CopyPositions(r.mpPositions.get(), r.mnPositions)) {
  mnPositions = mpPositions ? r.mnPositions : 0;
}

MetaTextArrayAction::~MetaTextArrayAction() = default;

MetaTextArrayAction* MetaTextArrayAction::Clone(const MetaTextArrayAction& r) {
  MetaTextArrayAction* p = new (std::nothrow) MetaTextArrayAction(r);
  if (p && r.GetPositionCount() && !p->mpPositions) {
    delete p;
    return nullptr;
  }
  return p;
}

void MetaTextArrayAction::SetPositions(std::unique_ptr<int32_t[]> pPositions, uint32_t nCount) {
  mpPositions = std::move(pPositions);
  mnPositions = mpPositions ? nCount : 0;
}

void MetaTextAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawText(maPoint, maText, mnIndex, mnLen);
}
void MetaTextAction::Write(Stream& s) const {
  const uint32_t n = maText.Len();
  s << (kRecordLen + n);
  PutPoint(s, maPoint);
  s << uint32_t{mnIndex} << uint32_t{mnLen} << n;
  PutChars(s, maText, 0, n);
}
void MetaTextAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  maPoint = r.GetPoint();
  mnIndex = static_cast<uint16_t>(r.U32());
  mnLen = static_cast<uint16_t>(r.U32());
  maText = r.GetText(r.U32(), rState);
}
void MetaTextAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaTextAction::Scale(const MetaScaler& s) { s.Apply(maPoint); }

void MetaTextArrayAction::Execute(OutputDevice& rDevice) {
  // The device reads length - 1 positions: never more than the array holds.
  uint16_t nLen = mnLen;
  if (mpPositions && uint32_t{nLen} > mnPositions + 1)
    nLen = static_cast<uint16_t>(std::min<uint32_t>(mnPositions + 1, 0xFFFF));
  rDevice.DrawTextArray(maPoint, maText, mpPositions.get(), mnIndex, nLen);
}

void MetaTextArrayAction::Write(Stream& s) const {
  const uint32_t nTextLen = maText.Len();
  uint32_t m = mnLen;
  if (mnIndex >= nTextLen)
    m = 0;
  else if (uint32_t{mnIndex} + m > nTextLen)
    m = nTextLen - mnIndex;
  const uint32_t e = mpPositions && m > 0 ? std::min(m - 1, GetPositionCount()) : 0;
  s << (kRecordLen + m + 4 * e);
  PutPoint(s, maPoint);
  s << uint32_t{0} << m << m << e;
  PutChars(s, maText, mnIndex < nTextLen ? mnIndex : nTextLen, m);
  for (uint32_t i = 0; i < e; ++i) s << mpPositions[i];
}

void MetaTextArrayAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  maPoint = r.GetPoint();
  mnIndex = static_cast<uint16_t>(r.U32());
  const uint32_t nLength = r.U32();
  const uint32_t m = r.U32();
  const uint32_t e = r.U32();
  maText = r.GetText(m, rState);
  // Fewer positions than the length needs: the length follows the positions.
  mnLen = static_cast<uint16_t>(std::min({nLength, m, e + 1, uint32_t{0xFFFE}}));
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

void MetaTextArrayAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaTextArrayAction::Scale(const MetaScaler& s) {
  s.Apply(maPoint);
  for (uint32_t i = 0; i < GetPositionCount(); ++i) mpPositions[i] = s.X(mpPositions[i]);
}

void MetaStretchTextAction::Execute(OutputDevice& rDevice) {
  const uint32_t nWidth = std::min<uint32_t>(mnWidth, std::numeric_limits<int32_t>::max());
  rDevice.DrawStretchText(maPoint, maText, static_cast<int32_t>(nWidth), mnIndex, mnLen);
}
void MetaStretchTextAction::Write(Stream& s) const {
  const uint32_t n = maText.Len();
  s << (kRecordLen + n);
  PutPoint(s, maPoint);
  s << uint32_t{mnIndex} << uint32_t{mnLen} << mnWidth << n;
  PutChars(s, maText, 0, n);
}
void MetaStretchTextAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  maPoint = r.GetPoint();
  mnIndex = static_cast<uint16_t>(r.U32());
  mnLen = static_cast<uint16_t>(r.U32());
  mnWidth = r.U32();
  maText = r.GetText(r.U32(), rState);
}
void MetaStretchTextAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaStretchTextAction::Scale(const MetaScaler& s) {
  s.Apply(maPoint);
  mnWidth = s.UnsignedX(mnWidth);
}
