// A fresh machine with both fake printers installed, a check that every test gives back its
// DCs and objects, and the helpers the printing tests share: settings blocks, pages as text
// masks, files read back, and printing metafiles page by page through a driver.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "win16.h"

class PrintTest : public ::testing::Test {
 protected:
  PrintTest() : machine_(std::make_unique<win16::Machine>()) {
    win16::printing::InstallFakePrinters(*machine_);
    baseline_ = win16::GetGdiCensus();
    unanswered_.clear();
    win16::modal::SetUnansweredHandler(
        [](const win16::modal::Question&, const char* message) { unanswered_.push_back(message); });
  }
  ~PrintTest() override {
    const win16::GdiCensus now = win16::GetGdiCensus();
    EXPECT_EQ(now.dcs, baseline_.dcs);
    EXPECT_EQ(now.brushes, baseline_.brushes);
    EXPECT_EQ(now.pens, baseline_.pens);
    EXPECT_EQ(now.regions, baseline_.regions);
    // Every DC let go of its driver.
    EXPECT_EQ(win16::GetModuleHandle("PSPRINT"), 0);
    EXPECT_EQ(win16::GetModuleHandle("DOTPRINT"), 0);
  }

  win16::Machine& machine() { return *machine_; }
  // The messages of questions that found no fitting answer.
  static inline std::vector<std::string> unanswered_;

 private:
  std::unique_ptr<win16::Machine> machine_;
  win16::GdiCensus baseline_;
};

// A driver's entries, bound as a program binds them; the module stays loaded while it lives.
struct BoundDriver {
  win16::HINSTANCE module = 0;
  win16::LPFNDEVMODE extDeviceMode = nullptr;
  win16::LPFNDEVCAPS deviceCapabilities = nullptr;

  explicit BoundDriver(const char* file) : module(win16::LoadLibrary(file)) {
    if (module < 32) return;
    extDeviceMode =
        reinterpret_cast<win16::LPFNDEVMODE>(win16::GetProcAddress(module, "EXTDEVICEMODE"));
    deviceCapabilities =
        reinterpret_cast<win16::LPFNDEVCAPS>(win16::GetProcAddress(module, "DEVICECAPABILITIES"));
  }
  ~BoundDriver() {
    if (module >= 32) win16::FreeLibrary(module);
  }
  BoundDriver(const BoundDriver&) = delete;
  BoundDriver& operator=(const BoundDriver&) = delete;
};

// A settings block as the driver gives it (mode DM_OUT_BUFFER), changed by `change`.
template <class Change>
std::vector<win16::BYTE> SettingsOf(const char* file, const char* device, const char* port,
                                    Change change) {
  BoundDriver driver(file);
  const win16::INT size =
      driver.extDeviceMode(0, driver.module, nullptr, device, port, nullptr, nullptr, 0);
  std::vector<win16::BYTE> block(static_cast<size_t>(size > 0 ? size : 0));
  auto* dm = reinterpret_cast<win16::DEVMODE*>(block.data());
  driver.extDeviceMode(0, driver.module, dm, device, port, nullptr, nullptr, win16::DM_OUT_BUFFER);
  change(*dm);
  return block;
}

inline std::vector<win16::BYTE> PostScriptSettings(win16::INT dpi) {
  return SettingsOf("PSPRINT.DRV", win16::printing::kPostScriptDevice,
                    "LPT1:", [dpi](win16::DEVMODE& dm) {
                      dm.dmPrintQuality = dpi;
                      dm.dmYResolution = dpi;
                    });
}

inline const win16::DEVMODE* AsDevMode(const std::vector<win16::BYTE>& block) {
  return reinterpret_cast<const win16::DEVMODE*>(block.data());
}

// A printer DC on one of the fake printers.
inline win16::HDC PostScriptDC(const std::vector<win16::BYTE>& settings) {
  return win16::CreateDC("PSPRINT", win16::printing::kPostScriptDevice,
                         "LPT1:", AsDevMode(settings));
}
inline win16::HDC DotMatrixDC(const win16::DEVMODE* settings = nullptr) {
  return win16::CreateDC("DOTPRINT", win16::printing::kDotMatrixDevice, "LPT2:", settings);
}

// A part of a page as text: '#' is ink (black), '.' paper (white), '?' any other colour.
inline std::vector<std::string> PageMask(const win16::printing::PrintedPage& page, int x, int y,
                                         int w, int h) {
  std::vector<std::string> rows;
  for (int row = y; row < y + h; ++row) {
    std::string line;
    for (int col = x; col < x + w; ++col) {
      const win16::COLORREF c = page.Pixel(col, row);
      line += c == win16::RGB(0, 0, 0) ? '#' : c == win16::RGB(255, 255, 255) ? '.' : '?';
    }
    rows.push_back(line);
  }
  return rows;
}

// The ink of a whole page, counted.
inline long InkOf(const win16::printing::PrintedPage& page) {
  long ink = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) ink += page.Pixel(x, y) == win16::RGB(0, 0, 0) ? 1 : 0;
  return ink;
}

// A value of WIN.INI, or of another profile file.
inline std::string ProfileValue(const char* section, const char* key, const char* fallback = "",
                                const char* file = "WIN.INI") {
  char value[256] = {};
  win16::GetPrivateProfileString(section, key, fallback, value, sizeof value, file);
  return value;
}

// A file of the machine, read through its DOS path.
inline std::string ReadDosFile(const char* path) {
  std::string bytes;
  const win16::HFILE f = win16::_lopen(path, win16::READ);
  if (f == win16::HFILE_ERROR) return bytes;
  char buffer[4096];
  for (;;) {
    const win16::UINT got = win16::_lread(f, buffer, sizeof buffer);
    if (got == 0 || got == static_cast<win16::UINT>(win16::HFILE_ERROR)) break;
    bytes.append(buffer, got);
  }
  win16::_lclose(f);
  return bytes;
}

// A metafile that paints a box black, in device units of the DC it is played on.
inline win16::HMETAFILE BlackBox(win16::INT x, win16::INT y, win16::INT w, win16::INT h) {
  const win16::HDC mdc = win16::CreateMetaFile(nullptr);
  win16::PatBlt(mdc, x, y, w, h, win16::BLACKNESS);
  return win16::CloseMetaFile(mdc);
}

// Prints one metafile per page on a fake printer: each page between StartPage and EndPage,
// band by band through NEXTBAND when the device bands, the metafile played on every band.
// Answers the job's index in the machine's list, or -1 when a call failed.
inline int PrintMetaFiles(const char* driver, const char* device, const char* port,
                          const win16::DEVMODE* settings,
                          const std::vector<win16::HMETAFILE>& pages) {
  using namespace win16;
  const HDC dc = CreateDC(driver, device, port, settings);
  if (dc == 0) return -1;
  DOCINFO info;
  info.lpszDocName = "Pages";
  bool ok = StartDoc(dc, &info) > 0;
  const bool banding = (GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING) != 0;
  for (size_t i = 0; ok && i < pages.size(); ++i) {
    ok = StartPage(dc) > 0;
    if (ok && banding) {
      RECT band;
      for (;;) {
        ok = Escape(dc, NEXTBAND, 0, nullptr, &band) > 0;
        if (!ok || band.right <= band.left) break;
        PlayMetaFile(dc, pages[i]);
      }
    } else if (ok) {
      PlayMetaFile(dc, pages[i]);
    }
    ok = ok && EndPage(dc) > 0;
  }
  ok = ok && EndDoc(dc) > 0;
  if (!ok) AbortDoc(dc);
  DeleteDC(dc);
  return ok ? static_cast<int>(printing::Jobs().size()) - 1 : -1;
}
