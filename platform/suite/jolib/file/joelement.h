// One element of a compound file as the library holds it: a storage with its elements, or a
// stream whose bytes are either still in the file read (the source) or held by the library.
#pragma once

#include <gsf/gsf-fwd.h>

#include <cstdint>
#include <vector>

#include "file/jobytes.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

namespace jo {

class Element final : public CountedObject {
 public:
  explicit Element(bool bNewStorage) : bStorage(bNewStorage) {}
  ~Element() override;

  // The element of that name (letter case ignored, as the format compares names), or null.
  Element* Find(const String& rName) const;
  // The stream's size: its own bytes', else the source's.
  uint64_t GetSize() const;
  // Elements in this one and all below it.
  uint32_t CountAll() const;

  String aName;
  bool bStorage;
  GsfInput* pSource = nullptr;  // held; null for an element made anew
  uint64_t nSourceSize = 0;
  CountedRef<Bytes> pBytes;  // the stream's bytes once written (or made from other data)
  std::vector<CountedRef<Element>> aChildren;
};

}  // namespace jo
