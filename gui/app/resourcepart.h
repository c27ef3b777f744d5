// The reader of a window's resource after its device part: the window part that the window
// base reads, and then the own part of the window's class, read after its base classes'
// parts by the class's resource constructor. A window notes where its resource is open when
// the window part is read; the class's part reads only from there, so that a class whose own
// part is empty (the resource closed as the window part ended) never reads its parent's
// bytes. What is left of the part is stepped over at the end.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"
#include "kutils/size.h"
#include "kutils/string.h"

class ResourceManager;
class Window;

class WindowResourcePart {
 public:
  // The own part of the window's class, in its resource constructor: one reader per window,
  // which takes over the resource the window noted.
  explicit WindowResourcePart(Window& rWindow);
  ~WindowResourcePart();
  WindowResourcePart(const WindowResourcePart&) = delete;
  WindowResourcePart& operator=(const WindowResourcePart&) = delete;

  // False, reading nothing, when the part has no such field left; a reader that failed once
  // reads nothing more.
  bool Short(uint16_t& rValue);
  bool Long(uint32_t& rValue);
  bool Text(String& rText);
  // A resource in line, built by T's resource constructor and stepped over by its size.
  template <class T>
  bool Embedded(T& rValue) {
    return EmbeddedWith([&rValue](const ResourceId& rId) { rValue = T(rId); });
  }
  // A resource in line, handed to the reader while the resource around it is still open, then
  // stepped over by its size.
  template <class F>
  bool EmbeddedWith(F&& fRead) {
    const uint8_t* pData = nullptr;
    uint16_t nSize = 0;
    if (!EmbeddedData(pData, nSize)) return false;
    fRead(ResourceId::FromData(pData, nSize));
    Skip(nSize);
    return true;
  }
  // The same for a value whose reader R fills it in place (ResourceDate, ResourceTime,
  // ResourceInternational).
  template <class R, class T>
  bool EmbeddedValue(T& rValue) {
    return EmbeddedWith([&rValue](const ResourceId& rId) { R(rId, rValue); });
  }

  // A signed 16-bit value given in a map unit (MAP_UNIT_COUNT and above: pixels), in pixels.
  static Size ToPixel(int16_t nWidth, int16_t nHeight, uint16_t nUnit);

 private:
  friend class Window;
  // The window part itself, from the resource open at that depth of the manager; bStepOver
  // false leaves the rest to the class's own part.
  WindowResourcePart(ResourceManager* pNewManager, int16_t nNewDepth, bool bNewStepOver);

  uint16_t Remain() const;
  bool EmbeddedData(const uint8_t*& rpData, uint16_t& rnSize);
  void Skip(uint16_t nBytes);
  bool Fail();

  ResourceManager* pManager = nullptr;
  int16_t nDepth = 0;
  bool bStepOver = true;
  bool bFailed = false;
};
