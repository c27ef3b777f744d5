// The fonts and font sizes a device offers, and the metrics of its current font.
#include "kutils/list.h"
#include "output/devicefontsizes.h"
#include "output/outputdevice.h"

namespace {

FontMetric* FontAt(List* pList, uint32_t n) {
  return static_cast<FontMetric*>(pList->GetObject(n));
}

}  // namespace

// The list holds plain pointers, so its entries are deleted one by one first. The null pointers
// make the next query enumerate again.
void OutputDevice::FreeFontLists() {
  if (pFontList) {
    for (uint32_t i = 0; i < pFontList->Count(); ++i) delete FontAt(pFontList, i);
    delete pFontList;
    pFontList = nullptr;
  }
  delete pSizeList;
  pSizeList = nullptr;
}

// The list is filled on first use. Without a DC the count is 0, and a later call tries again.
uint16_t OutputDevice::GetFontCount() {
  if (!pFontList) {
    if (!AcquireDC()) return 0;
    EnumerateFonts();
    if (!pFontList) return 0;
  }
  return static_cast<uint16_t>(pFontList->Count() > 0xFFFF ? 0xFFFF : pFontList->Count());
}

FontMetric OutputDevice::GetFont(uint16_t nFont) {
  // GetFontCount also fills the list, so it must run before FontAt.
  if (nFont >= GetFontCount()) return FontMetric();
  return *FontAt(pFontList, nFont);
}

uint16_t OutputDevice::GetFontSizeCount(const Font& rFont) {
  // Only the sizes of one face are kept; asking for another replaces them.
  if (pSizeList && pSizeList->aFaceName == rFont.GetName()) return pSizeList->Count();
  if (!pSizeList) {
    pSizeList = new (std::nothrow) DeviceFontSizes;
    if (!pSizeList) return 0;
  }
  pSizeList->Clear();
  pSizeList->aFaceName = rFont.GetName();
  if (AcquireDC()) EnumerateSizes(rFont.GetName());
  return pSizeList->Count();
}

Size OutputDevice::GetFontSize(const Font& rFont, uint16_t nSize) {
  if (nSize >= GetFontSizeCount(rFont) || !AcquireDC()) return Size();
  // Turns pixels into points: 16 pixels at 96 dots per inch make 12.
  const int32_t nPoints = MulDivRounded(pSizeList->Get(nSize), 72, GetDeviceDPI(hDC).nY);
  // Hundredths of the height, so that the last digit can round it.
  const MapMode aPoints(MAP_INCH, Point(), Fraction(1, 72), Fraction(1, 72));
  const Size aPixel = LogicToPixel(Size(0, FitOrZero(int64_t{nPoints} * 100)), aPoints);
  int32_t nHeight = PixelToLogic(aPixel).Height();
  // A height of 1196 becomes 1200 and gives 12, while 1194 stays and gives 11.
  if (nHeight % 10 > 4) nHeight = FitOrZero(int64_t{nHeight} + 10 - nHeight % 10);
  return Size(0, nHeight / 100);
}

FontMetric OutputDevice::GetFontMetric(const Font& rFont) {
  // Measuring works on the current font, so it is exchanged and then restored.
  const Font aOld = aFont;
  SetFont(rFont);
  FontMetric aMetric = GetFontMetric();
  SetFont(aOld);
  return aMetric;
}
