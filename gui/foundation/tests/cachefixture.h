// A fresh machine with the library started (GlobalData and the native object caches), and
// devices of both kinds for the caches.
#pragma once

#include <gtest/gtest.h>

#include "app/globaldata.h"
#include "app/librarystart.h"
#include "foundation/nativeobjectdevice.h"
#include "foundation/nativeobjects.h"
#include "taskdata.h"
#include "win16.h"

class FakeDevice final : public NativeObjectDevice {
 public:
  explicit FakeDevice(bool bPrinter = false, int32_t nScale = 1)
      : mbPrinter(bPrinter), mnScale(nScale) {}
  bool IsPrinter() const override { return mbPrinter; }
  bool HasOwnPalette() const override { return mbPalette; }
  bool IsMetaFileTarget() const override { return mbMetaFile; }
  int32_t LogicWidthToDevice(int32_t n) const override { return n * mnScale; }
  Size LogicSizeToDevice(const Size& r) const override {
    return Size(r.Width() * mnScale, r.Height() * mnScale);
  }
  bool mbPrinter;
  int32_t mnScale;
  bool mbPalette = false;
  bool mbMetaFile = false;
};

class CacheTest : public ::testing::Test {
 protected:
  explicit CacheTest(win16::MachineConfig aConfig = {}) : aMachine(aConfig) {}
  void SetUp() override {
    aBeforeStart = win16::GetGdiCensus();
    nBaseBlocks = win16::GlobalBlockCount();
    ASSERT_TRUE(LibraryStart());
    pData = GetGlobalData();
    ASSERT_NE(pData, nullptr);
    ASSERT_NE(pData->pPenCache, nullptr);
    // The start makes objects of its own (the system-colour pens and brushes): the caches
    // are measured from what it left.
    aBaseline = win16::GetGdiCensus();
  }
  // Everything the caches and the start made is gone again at library end.
  void TearDown() override {
    LibraryEnd();
    EXPECT_EQ(win16::GetGdiCensus(), aBeforeStart);
    EXPECT_EQ(win16::GlobalBlockCount(), nBaseBlocks);
  }

  win16::Machine aMachine;
  GlobalData* pData = nullptr;
  win16::GdiCensus aBeforeStart;
  win16::GdiCensus aBaseline;
  win16::DWORD nBaseBlocks = 0;
  FakeDevice aWindow;
  FakeDevice aPrinter{true};
};
