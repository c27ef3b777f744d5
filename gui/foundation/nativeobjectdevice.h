// What the native object caches need to know of the device they make objects for. The output
// device implements it; a null device means "no device": sizes are taken as they are.
#pragma once

#include <cstdint>

#include "kutils/size.h"

class NativeObjectDevice {
 public:
  virtual bool IsPrinter() const = 0;
  // The device has a palette of its own.
  virtual bool HasOwnPalette() const = 0;
  // The device context belongs to a Windows metafile being written.
  virtual bool IsMetaFileTarget() const = 0;
  // A pen width and a font size in logical units, in device units.
  virtual int32_t LogicWidthToDevice(int32_t nWidth) const = 0;
  virtual Size LogicSizeToDevice(const Size& rSize) const = 0;

 protected:
  ~NativeObjectDevice() = default;
};
