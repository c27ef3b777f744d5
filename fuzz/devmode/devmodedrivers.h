// The fake printer drivers that the DEVMODE target and its seeds go through.
#pragma once

#include "win16.h"

namespace devmode {

struct Printers {
  win16::Machine machine;
  Printers() { win16::printing::InstallFakePrinters(machine); }
};

// The one machine of the process, made on first use.
inline void SetUp() { static Printers printers; }

struct Driver {
  const char* file;
  const char* name;
  const char* device;
};

constexpr Driver kDrivers[] = {
    {"PSPRINT.DRV", win16::printing::kPostScriptDriver, win16::printing::kPostScriptDevice},
    {"DOTPRINT.DRV", win16::printing::kDotMatrixDriver, win16::printing::kDotMatrixDevice},
};

}  // namespace devmode
