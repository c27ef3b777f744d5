/*
 * Reads the native handles out of the shared records behind bitmaps and icons, makes new handles
 * from them, and puts handles in. A read answers the record's own handle, which stays the
 * record's; only GetBitmapHandleCopy hands out a new one. The setters do not write into an
 * existing record: they build a new one and then release the old, so other holders keep theirs.
 */
#include "foundation/system.h"

#include <new>

#include "foundation/bitmap.h"
#include "foundation/dibconvert.h"
#include "foundation/icon.h"

uint16_t System::GetBitmapHandle(const Bitmap& rBitmap) {
  return rBitmap.pRecord ? rBitmap.pRecord->hHandle : 0;
}

bool System::IsBitmapHandleDIB(const Bitmap& rBitmap) {
  return rBitmap.pRecord && rBitmap.pRecord->bDIB;
}

uint16_t System::GetBitmapHandleCopy(const Bitmap& rBitmap, bool bAsDIB) {
  const BitmapHandleRecord* p = rBitmap.pRecord;
  if (p == nullptr) return 0;
  if (p->bDIB) return bAsDIB ? CopyBitmapHandle(p->hHandle, true) : DibToBitmap(p->hHandle);
  return bAsDIB ? BitmapToDib(p->hHandle, 0) : CopyBitmapHandle(p->hHandle, false);
}

bool System::SetBitmapHandle(Bitmap& rBitmap, uint16_t hHandle, bool bIsDIB, bool bCopy) {
  BitmapHandleRecord* pOld = rBitmap.pRecord;
  // Handing the bitmap the handle it owns already changes nothing.
  if (!bCopy && pOld && pOld->hHandle == hHandle) return bIsDIB;
  // Copied before the old record goes: the handle may be the bitmap's own.
  if (bCopy) hHandle = CopyBitmapHandle(hHandle, bIsDIB);
  if (bIsDIB && hHandle != 0) hHandle = ConvertDibTo24Bit(hHandle);
  rBitmap.pRecord = Bitmap::NewRecord(hHandle, bIsDIB);
  Bitmap::Release(pOld);
  return bIsDIB;
}

uint16_t System::GetIconHandle(const Icon& rIcon) {
  return rIcon.pRecord ? rIcon.pRecord->hIcon : 0;
}

void System::SetIconHandle(Icon& rIcon, uint16_t hIcon, bool bOwned) {
  IconHandleRecord* pNew =
      new (std::nothrow) IconHandleRecord{hIcon, hIcon, 1, bOwned ? uint8_t{1} : uint8_t{0}, 0};
  if (pNew == nullptr) {
    // Without a record nothing would destroy an owned icon later, so it goes here; rIcon keeps
    // what it had.
    if (bOwned) DestroyNativeIcon(hIcon);
    return;
  }
  Icon::Release(rIcon.pRecord);
  rIcon.pRecord = pNew;
}
