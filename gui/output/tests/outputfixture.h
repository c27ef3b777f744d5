// What the output device tests share: the library fixture, and small devices of each kind
// over real stand-in objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraryfixture.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace outtest {

using MachineTest = LibraryTest;

// A device of no kind: conversions and state only, never a DC.
class TestDevice : public OutputDevice {
 public:
  explicit TestDevice(int32_t nDpi = 96) { SetResolution(Resolution{nDpi, nDpi}); }
  Size GetOutputSizePixel() const override { return Size(100, 50); }
};

}  // namespace outtest

namespace outtest {

// The pixels of a virtual device as text: '#' where a pixel is black, '.' elsewhere.
std::vector<std::string> Mask(VirtualDevice& rDev);
// Paints the whole device black through whatever clip it has.
void Blacken(VirtualDevice& rDev);

// A plain top-level window of the USER stand-in.
win16::HWND MakeWindow(int16_t nWidth = 40, int16_t nHeight = 30);

// A window device over a real window: the narrow interface that Window implements.
class TestWindowDevice : public OutputDevice, public WindowDeviceOwner {
 public:
  explicit TestWindowDevice(win16::HWND hWnd, win16::HPALETTE hPal = 0)
      : hWindow(hWnd), hTopPalette(hPal) {
    SetWindowOwner(*this);
  }
  ~TestWindowDevice() override { ReleaseDC(); }
  uint16_t GetDeviceWindowHandle() const override { return hWindow; }
  uint16_t GetTopLevelWindowPalette() const override { return hTopPalette; }
  Size GetOutputSizePixel() const override;

 private:
  win16::HWND hWindow;
  win16::HPALETTE hTopPalette;
};

// A printer device over information contexts of the display driver, with caches of its own.
class TestPrinterDevice : public OutputDevice, public PrinterDeviceOwner {
 public:
  TestPrinterDevice();
  ~TestPrinterDevice() override;
  const String& GetDriverName() const override { return aDriver; }
  const String& GetDeviceName() const override { return aDevice; }
  const String& GetPortName() const override { return aPort; }
  const void* GetDriverData() const override { return nullptr; }
  bool IsPrintJobRunning() const override { return false; }
  PenCache* GetPenCache() const override { return pPens; }
  BrushCache* GetBrushCache() const override { return pBrushes; }
  FontCache* GetFontCache() const override { return pFonts; }
  Size GetOutputSizePixel() const override { return Size(200, 100); }

  String aDriver{"DISPLAY"};
  String aDevice{"Test Printer"};
  String aPort{"LPT1:"};

 private:
  PenCache* pPens;
  BrushCache* pBrushes;
  FontCache* pFonts;
};

}  // namespace outtest
