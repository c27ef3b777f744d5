// A fresh machine per test, and a check that every test gives back what it made.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "win16.h"

class GdiTest : public ::testing::Test {
 protected:
  explicit GdiTest(win16::MachineConfig config = {})
      : machine_(std::make_unique<win16::Machine>(config)), baseline_(win16::GetGdiCensus()) {}
  ~GdiTest() override {
    const win16::GdiCensus now = win16::GetGdiCensus();
    EXPECT_EQ(now.pens, baseline_.pens);
    EXPECT_EQ(now.brushes, baseline_.brushes);
    EXPECT_EQ(now.fonts, baseline_.fonts);
    EXPECT_EQ(now.bitmaps, baseline_.bitmaps);
    EXPECT_EQ(now.palettes, baseline_.palettes);
    EXPECT_EQ(now.regions, baseline_.regions);
    EXPECT_EQ(now.dcs, baseline_.dcs);
  }

  win16::Machine& machine() { return *machine_; }

 private:
  std::unique_ptr<win16::Machine> machine_;
  win16::GdiCensus baseline_;
};

// The same on a screen of 8 bits with the system palette.
class PaletteScreenTest : public GdiTest {
 protected:
  PaletteScreenTest() : GdiTest(Config()) {}
  static win16::MachineConfig Config() {
    win16::MachineConfig c;
    c.screenBitsPerPixel = 8;
    c.screenWidth = 64;
    c.screenHeight = 48;
    return c;
  }
};
