#include "output/metatextactions.h"

#include <algorithm>
#include <limits>
#include <new>

#include "output/outputdevice.h"

namespace {

int32_t* CopyPositions(const int32_t* pSource, uint32_t nCount) {
  if (!pSource || nCount == 0) return nullptr;
  int32_t* p = new (std::nothrow) int32_t[nCount];
  if (p) std::copy(pSource, pSource + nCount, p);
  return p;
}

}  // namespace

MetaTextArrayAction::MetaTextArrayAction(const Point& rPoint, const String& rText,
                                         const int32_t* pPositions, uint16_t nIndex, uint16_t nLen)
    : MetaAction(META_TEXTARRAY_ACTION),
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
      mpPositions(CopyPositions(r.mpPositions, r.mnPositions)) {
  mnPositions = mpPositions ? r.mnPositions : 0;
}

MetaTextArrayAction::~MetaTextArrayAction() { delete[] mpPositions; }

MetaTextArrayAction* MetaTextArrayAction::Clone(const MetaTextArrayAction& r) {
  MetaTextArrayAction* p = new (std::nothrow) MetaTextArrayAction(r);
  if (p && r.GetPositionCount() && !p->mpPositions) {
    delete p;
    return nullptr;
  }
  return p;
}

void MetaTextArrayAction::SetPositions(int32_t* pPositions, uint32_t nCount) {
  delete[] mpPositions;
  mpPositions = pPositions;
  mnPositions = pPositions ? nCount : 0;
}

void MetaTextAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawText(maPoint, maText, mnIndex, mnLen);
}

void MetaTextArrayAction::Execute(OutputDevice& rDevice) {
  // The device reads length - 1 positions: never more than the array holds.
  uint16_t nLen = mnLen;
  if (mpPositions && uint32_t{nLen} > mnPositions + 1)
    nLen = static_cast<uint16_t>(std::min<uint32_t>(mnPositions + 1, 0xFFFF));
  rDevice.DrawTextArray(maPoint, maText, mpPositions, mnIndex, nLen);
}

void MetaStretchTextAction::Execute(OutputDevice& rDevice) {
  const uint32_t nWidth = std::min<uint32_t>(mnWidth, std::numeric_limits<int32_t>::max());
  rDevice.DrawStretchText(maPoint, maText, static_cast<int32_t>(nWidth), mnIndex, mnLen);
}
