// A fresh machine and a fresh GlobalData per test, with the GDI census and the global blocks
// checked back at their baseline when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/globaldata.h"
#include "foundation/color.h"
#include "taskdata.h"
#include "win16.h"

class NativeTest : public ::testing::Test {
 protected:
  explicit NativeTest(win16::MachineConfig aConfig = {})
      : mpMachine(std::make_unique<win16::Machine>(aConfig)) {
    ResetSystemColorTable();
    maCensus = win16::GetGdiCensus();
    mnBlocks = win16::GlobalBlockCount();
  }
  ~NativeTest() override {
    EndTask();
    ResetSystemColorTable();
  }
  // Tests end with this: whatever they made must be gone again.
  void TearDown() override {
    EXPECT_EQ(win16::GetGdiCensus(), maCensus) << "GDI objects left behind";
    EXPECT_EQ(win16::GlobalBlockCount(), mnBlocks) << "global blocks left behind";
  }

  GlobalData& Data() { return *GetGlobalData(); }
  win16::Machine& Machine() { return *mpMachine; }

 private:
  std::unique_ptr<win16::Machine> mpMachine;
  win16::GdiCensus maCensus;
  uint32_t mnBlocks = 0;
};

inline void PrintTo(const win16::GdiCensus& c, std::ostream* os) {
  *os << "{pens " << c.pens << ", brushes " << c.brushes << ", fonts " << c.fonts << ", bitmaps "
      << c.bitmaps << ", palettes " << c.palettes << ", regions " << c.regions << ", dcs " << c.dcs
      << "}";
}

// A user colour of the components.
inline Color User(uint16_t r, uint16_t g, uint16_t b) {
  Color c;
  c.SetRed(r);
  c.SetGreen(g);
  c.SetBlue(b);
  return c;
}

inline void PrintTo(const Color& c, std::ostream* os) {
  if (c.IsUserColor()) {
    *os << std::hex << "user(" << c.GetRed() << ", " << c.GetGreen() << ", " << c.GetBlue() << ")"
        << std::dec;
  } else {
    *os << "name " << c.GetColorName();
  }
}
