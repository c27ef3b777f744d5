// The library fixture with the native object caches at hand, and devices of both kinds for
// the caches.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/foundationdata.h"
#include "foundation/nativeobjectdevice.h"
#include "foundation/nativeobjects.h"
#include "libraryfixture.h"
#include "pixelmask.h"
#include "win16.h"

class FakeDevice final : public NativeObjectDevice {
 public:
  explicit FakeDevice(bool bNewPrinter = false, int32_t nNewScale = 1)
      : bPrinter(bNewPrinter), nScale(nNewScale) {}
  bool IsPrinter() const override { return bPrinter; }
  bool HasOwnPalette() const override { return bPalette; }
  bool IsMetaFileTarget() const override { return bMetaFile; }
  int32_t LogicWidthToDevice(int32_t n) const override { return n * nScale; }
  Size LogicSizeToDevice(const Size& r) const override {
    return Size(r.Width() * nScale, r.Height() * nScale);
  }
  bool bPrinter;
  int32_t nScale;
  bool bPalette = false;
  bool bMetaFile = false;
};

// What a brush paints over a device bitmap of the screen (PatBlt with PATCOPY), row by row:
// R for red, B for blue, ? for anything else.
inline std::string PaintedMask(win16::HBRUSH hBrush, win16::INT nWidth, win16::INT nHeight) {
  const win16::HDC hScreen = win16::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const win16::HDC hDC = win16::CreateCompatibleDC(hScreen);
  const win16::HBITMAP hBitmap = win16::CreateCompatibleBitmap(hScreen, nWidth, nHeight);
  const win16::HGDIOBJ hOldBitmap = win16::SelectObject(hDC, hBitmap);
  const win16::HGDIOBJ hOldBrush = win16::SelectObject(hDC, hBrush);
  win16::PatBlt(hDC, 0, 0, nWidth, nHeight, 0x00F00021);  // PATCOPY
  const std::string aMask = JoinRows(PixelMask(hDC, nWidth, nHeight, [](win16::COLORREF n) {
    return n == 0x000000FF ? 'R' : n == 0x00FF0000 ? 'B' : '?';
  }));
  win16::SelectObject(hDC, hOldBrush);
  win16::SelectObject(hDC, hOldBitmap);
  win16::DeleteObject(hBitmap);
  win16::DeleteDC(hDC);
  win16::DeleteDC(hScreen);
  return aMask;
}

class CacheTest : public LibraryTest {
 protected:
  explicit CacheTest(const win16::MachineConfig& rConfig = {}) : LibraryTest(rConfig) {}
  void SetUp() override {
    LibraryTest::SetUp();
    pData = GetFoundationData();
    ASSERT_NE(pData, nullptr);
    ASSERT_NE(pData->pPenCache, nullptr);
    // The start makes objects of its own (the system-colour pens and brushes): the caches
    // are measured from what it left.
    aBaseline = win16::GetGdiCensus();
  }

  FoundationData* pData = nullptr;
  win16::GdiCensus aBaseline;
  FakeDevice aWindow;
  FakeDevice aPrinter{true};
};
