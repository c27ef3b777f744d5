// The own part of a window class's resource, read after its base classes' parts while the
// resource is still open at the depth it opened at: nothing is read once it is closed, and
// what is left of the part is stepped over at the end.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"
#include "kutils/size.h"

class ResourceManager;

class WindowResourcePart {
 public:
  // The depth the id's resource opens at, taken before the base constructor opens it.
  static int16_t OpenDepth(const ResourceId& rResId);
  explicit WindowResourcePart(int16_t nNewDepth);
  ~WindowResourcePart();
  WindowResourcePart(const WindowResourcePart&) = delete;
  WindowResourcePart& operator=(const WindowResourcePart&) = delete;

  // False, reading nothing, when the part has no such field left.
  bool Short(uint16_t& rValue);
  // A signed 16-bit value given in a map unit (MAP_UNIT_COUNT and above: pixels), in pixels.
  static Size ToPixel(int16_t nWidth, int16_t nHeight, uint16_t nUnit);

 private:
  uint16_t Remain() const;

  ResourceManager* pManager = nullptr;
  int16_t nDepth = 0;
};
