/*
 * Reads a virtual device back as rows of characters, fills one with black, and gives the window
 * and printer test devices their size, caches and teardown. Both pixel helpers first acquire the
 * DC they work on.
 */
#include "outputfixture.h"

#include "foundation/brushcache.h"
#include "foundation/fontcache.h"
#include "foundation/pencache.h"
#include "pixelmask.h"

namespace outtest {

std::vector<std::string> Mask(VirtualDevice& rDev) {
  const Size aSize = rDev.GetOutputSizePixel();
  // EXPECT rather than ASSERT, whose bare return does not compile in a function with a result.
  EXPECT_TRUE(rDev.AcquireDC());
  return PixelMask(rDev.GetDC(), aSize.Width(), aSize.Height(), BlackAsHash);
}

void Blacken(VirtualDevice& rDev) {
  ASSERT_TRUE(rDev.AcquireDC());
  const Size aSize = rDev.GetOutputSizePixel();
  win16::PatBlt(rDev.GetDC(), 0, 0, static_cast<win16::INT>(aSize.Width()),
                static_cast<win16::INT>(aSize.Height()), win16::BLACKNESS);
}

win16::HWND MakeWindow(int16_t nWidth, int16_t nHeight) {
  win16::WNDCLASS aClass;
  aClass.lpfnWndProc = win16::DefWindowProc;
  aClass.lpszClassName = "OutDevTest";
  win16::RegisterClass(&aClass);  // a second registration fails harmlessly
  return win16::CreateWindow("OutDevTest", "Test", win16::WS_OVERLAPPED | win16::WS_VISIBLE, 0, 0,
                             nWidth, nHeight, 0, 0, 0, nullptr);
}

Size TestWindowDevice::GetOutputSizePixel() const {
  win16::RECT aRect;
  win16::GetClientRect(hWindow, &aRect);
  return Size(aRect.right, aRect.bottom);
}

TestPrinterDevice::TestPrinterDevice()
    : pPens(new PenCache), pBrushes(new BrushCache), pFonts(new FontCache) {
  SetPrinterOwner(*this);
}

TestPrinterDevice::~TestPrinterDevice() {
  // The DC is released while the caches handed out by the getters still exist.
  ReleaseDC();
  delete pPens;
  delete pBrushes;
  delete pFonts;
}

}  // namespace outtest
