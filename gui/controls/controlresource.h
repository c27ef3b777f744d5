// The control's own part of its resource, after the window part that the window base reads.
// The base leaves the resource open when fields follow and closes it when the window part was
// all there was; the mark taken before the base constructor runs tells the two apart, so that
// a control without fields never reads its parent's bytes.
#pragma once

#include <cstdint>
#include <new>

#include "foundation/resourceid.h"
#include "kutils/string.h"

class ResourceManager;
class Window;

// The factory's constructor of a control class: its resource constructor.
template <class T>
Window* ConstructControl(Window* pParent, const ResourceId& rResId) {
  return new (std::nothrow) T(pParent, rResId);
}

class ControlResourcePart {
 public:
  // Called in the base constructor's argument: notes where the control's resource will open.
  static const ResourceId& Mark(const ResourceId& rResId);
  // Takes the innermost mark; the rest of the own part is stepped over at the end.
  ControlResourcePart();
  ~ControlResourcePart();
  ControlResourcePart(const ControlResourcePart&) = delete;
  ControlResourcePart& operator=(const ControlResourcePart&) = delete;

  // False, reading nothing, when the own part has no such field left.
  bool Short(uint16_t& rValue);
  bool Long(uint32_t& rValue);
  bool Text(String& rText);
  // A resource in line, built by T's resource constructor and stepped over by its size.
  template <class T>
  bool Embedded(T& rValue) {
    const uint8_t* pData = nullptr;
    uint16_t nSize = 0;
    if (!EmbeddedData(pData, nSize)) return false;
    rValue = T(ResourceId::FromData(pData, nSize));
    Skip(nSize);
    return true;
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

 private:
  uint16_t Remain() const;
  bool EmbeddedData(const uint8_t*& rpData, uint16_t& rnSize) const;
  void Skip(uint16_t nBytes);

  ResourceManager* pManager = nullptr;
  int16_t nDepth = 0;
};
