#include "gdi/handletable.h"

#include <algorithm>

namespace win16::gdi {

HandleTable::~HandleTable() {
  for (Slot& s : slots_) s.dc.reset();
}

HANDLE HandleTable::NewHandle() {
  // Handles step by four like local handles; 0 and the low range stay unused.
  for (int tries = 0; tries < 0x4000; ++tries) {
    const HANDLE h = next_;
    next_ = static_cast<HANDLE>(next_ + 4);
    if (next_ < kFirst) next_ = kFirst;
    const Slot* s = SlotOf(h);
    if (s == nullptr || (!s->object && !s->dc)) return h;
  }
  return 0;
}

HandleTable::Slot& HandleTable::Room(HANDLE h) {
  const size_t i = h >> 2;
  if (i >= slots_.size()) slots_.resize(i + 1);
  return slots_[i];
}

void HandleTable::Put(HANDLE h, std::unique_ptr<GdiObject> object) {
  Slot& s = Room(h);
  Count(s.object.get(), -1);
  Count(object.get(), 1);
  s.object = std::move(object);
}

void HandleTable::Put(HANDLE h, std::unique_ptr<Dc> dc) {
  if (dc->kind == DcKind::Metafile) ++metafileDcs_;
  Room(h).dc = std::move(dc);
  dcHandles_.push_back(h);
}

void HandleTable::EraseObject(HANDLE h) {
  if (SlotOf(h) == nullptr) return;
  Count(slots_[h >> 2].object.get(), -1);
  slots_[h >> 2].object.reset();
}

void HandleTable::EraseDc(HANDLE h) {
  const Slot* s = SlotOf(h);
  if (s == nullptr || !s->dc) return;
  // Out of the list first: a DC's destruction finds the table as it will be.
  dcHandles_.erase(std::find(dcHandles_.begin(), dcHandles_.end(), h));
  if (s->dc->kind == DcKind::Metafile) --metafileDcs_;
  std::unique_ptr<Dc> gone = std::move(slots_[h >> 2].dc);
}

}  // namespace win16::gdi
