// What the drawing tests share: the GDI calls an operation makes, without their DC argument,
// and white virtual devices of a given size.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "nativefixture.h"  // User(): a user colour of 16-bit components
#include "output/virtualdevice.h"
#include "outputfixture.h"

namespace drawtest {

// Every GDI call that rAction makes, as the stand-in logs it.
inline std::vector<std::string> LoggedCalls(const std::function<void()>& rAction) {
  win16::ClearGdiCallLog();
  win16::SetGdiCallLog(true);
  rAction();
  win16::SetGdiCallLog(false);
  std::vector<std::string> aLog = win16::GetGdiCallLog();
  win16::ClearGdiCallLog();
  return aLog;
}

// A logged call without its first argument (the DC): "Rectangle 2 2 6 5".
inline std::string WithoutDC(const std::string& rLine) {
  const size_t nFirst = rLine.find(' ');
  const size_t nSecond = nFirst == std::string::npos ? nFirst : rLine.find(' ', nFirst + 1);
  return nSecond == std::string::npos ? rLine.substr(0, nFirst)
                                      : rLine.substr(0, nFirst) + rLine.substr(nSecond);
}

// The calls among the named functions that rAction makes, each line without the DC (the
// first argument) as "Rectangle 2 2 6 5", or whole with bKeepFirst.
inline std::vector<std::string> Calls(const std::function<void()>& rAction,
                                      std::initializer_list<const char*> aNames,
                                      bool bKeepFirst = false) {
  std::vector<std::string> aResult;
  for (const std::string& rLine : LoggedCalls(rAction)) {
    const std::string aName = rLine.substr(0, rLine.find(' '));
    bool bWanted = false;
    for (const char* p : aNames) bWanted = bWanted || aName == p;
    if (bWanted) aResult.push_back(bKeepFirst ? rLine : WithoutDC(rLine));
  }
  return aResult;
}

inline std::unique_ptr<VirtualDevice> WhiteDevice(int32_t nWidth, int32_t nHeight) {
  auto pDev = std::make_unique<VirtualDevice>();
  pDev->SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  EXPECT_TRUE(pDev->SetOutputSizePixel(Size(nWidth, nHeight)));
  return pDev;
}

}  // namespace drawtest
