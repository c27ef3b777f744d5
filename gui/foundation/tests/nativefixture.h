// The library fixture without the start: a fresh machine and a fresh GlobalData per test, the
// system colour table as the platform has it, and the leak checks when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/color.h"
#include "foundation/foundationdata.h"
#include "guiprinters.h"
#include "libraryfixture.h"
#include "win16.h"

class NativeTest : public LibraryTest {
 protected:
  explicit NativeTest(const win16::MachineConfig& rConfig = {})
      : LibraryTest(rConfig, LibraryTestTask{.bStart = false}) {
    ResetSystemColorTable();
  }
  ~NativeTest() override { ResetSystemColorTable(); }

  FoundationData& Data() { return *GetFoundationData(); }
};

// A user colour of the components.
inline Color User(uint16_t r, uint16_t g, uint16_t b) {
  Color c;
  c.SetRed(r);
  c.SetGreen(g);
  c.SetBlue(b);
  return c;
}
