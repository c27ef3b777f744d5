#include "kutils/countedobject.h"

CountedObject::~CountedObject() = default;

void CountedObject::AddRef() {
  if (nRefCount & COUNTED_FRESH) nRefCount = 0;
  ++nRefCount;
}

void CountedObject::Release() {
  // A fresh object has no reference to drop: releasing it ends it.
  if ((nRefCount & COUNTED_FRESH) || --nRefCount == 0) OnLastRelease();
}

void CountedObject::OnLastRelease() { delete this; }
