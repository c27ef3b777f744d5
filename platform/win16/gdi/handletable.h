// The handles of one machine's GDI: objects and DCs share one space, as in GDI's local heap,
// stepping by four from 0x20. A handle is its slot's index times four, so that finding the
// object or DC behind one, which every call does, is an index rather than a search.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "gdi/dc.h"
#include "gdi/gdiobject.h"

namespace win16::gdi {

class HandleTable {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  // The DCs go before the objects they may have selected.
  ~HandleTable();

  // A handle that is neither an object's nor a DC's, the next one after the last given out
  // (round the space); 0 when every one is taken.
  HANDLE NewHandle();

  GdiObject* Object(HANDLE h) const {
    const Slot* s = SlotOf(h);
    return s ? s->object.get() : nullptr;
  }
  Dc* DcOf(HANDLE h) const {
    const Slot* s = SlotOf(h);
    return s ? s->dc.get() : nullptr;
  }
  // Takes the object or DC in under its handle, which NewHandle gave.
  void Put(HANDLE h, std::unique_ptr<GdiObject> object);
  void Put(HANDLE h, std::unique_ptr<Dc> dc);
  void EraseObject(HANDLE h);
  void EraseDc(HANDLE h);

  size_t DcCount() const { return dcHandles_.size(); }
  // The live objects of a kind that are not stock objects, counted as they come and go, so
  // that a census does not walk every slot of the handle space.
  int LiveObjects(ObjectKind kind) const { return live_[static_cast<size_t>(kind)]; }
  // The DCs that record metafiles: while there is none, no call needs to look for its
  // recorder.
  size_t MetafileDcCount() const { return metafileDcs_; }
  // The live DCs, in the order they were made.
  const std::vector<HDC>& DcHandles() const { return dcHandles_; }

 private:
  struct Slot {
    std::unique_ptr<GdiObject> object;
    std::unique_ptr<Dc> dc;
  };
  static constexpr HANDLE kFirst = 0x0020;

  const Slot* SlotOf(HANDLE h) const {
    const size_t i = h >> 2;
    return (h & 3) == 0 && i < slots_.size() ? &slots_[i] : nullptr;
  }
  Slot& Room(HANDLE h);
  void Count(const GdiObject* object, int by) {
    if (object != nullptr && !object->stock) live_[static_cast<size_t>(object->Kind())] += by;
  }

  std::vector<Slot> slots_;
  std::vector<HDC> dcHandles_;
  size_t metafileDcs_ = 0;
  std::array<int, kObjectKinds> live_{};
  HANDLE next_ = kFirst;
};

}  // namespace win16::gdi
