/*
 * Lets bitmap objects share one native handle through a counted record and frees the handle with
 * the last holder. Copying and assigning go through Share, while Release counts down and cleans
 * up. SetPalette, which changes the picture, first splits off a record of its own when others hold
 * it. A null pRecord is the empty bitmap, which the queries answer with default values or 0, so a
 * failed load needs no other mark.
 */
#include "foundation/bitmap.h"

#include <new>

#include "foundation/dibconvert.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/sharedimpl.h"
#include "foundation/system.h"

// A native bitmap that could not be had leaves the bitmap empty rather than holding nothing.
BitmapHandleRecord* Bitmap::NewRecord(uint16_t hHandle, bool bDIB) {
  if (hHandle == 0) return nullptr;
  BitmapHandleRecord* p =
      new (std::nothrow) BitmapHandleRecord{hHandle, 1, bDIB ? uint8_t{1} : uint8_t{0}};
  // Without a record the handle would have no owner.
  if (p == nullptr) FreeBitmapHandle(hHandle, bDIB);
  return p;
}

// When CountUp refuses, the picture is copied into a record of its own. If that fails too, the old
// record is shared after all, with PinCount called on it first.
BitmapHandleRecord* Bitmap::Share(BitmapHandleRecord* p) {
  if (p == nullptr || CountUp(p->nRefCount)) return p;
  const bool bDIB = p->bDIB != 0;
  if (BitmapHandleRecord* pCopy = NewRecord(CopyBitmapHandle(p->hHandle, bDIB), bDIB)) {
    return pCopy;
  }
  PinCount(p->nRefCount);
  return p;
}

Bitmap::Bitmap(const Bitmap& r)
    : pRecord(Share(r.pRecord)), aMapMode(r.aMapMode), aPrefSize(r.aPrefSize) {}

Bitmap::Bitmap(const ResourceId& rResId) {
  ResourceValueReader aReader(rResId, WindowType::Bitmap);
  if (!aReader.IsOpen()) return;
  uint16_t nKind = 0;
  uint16_t nId = 0xFFFF;
  String aUnused;
  aReader.ReadShort(nKind);
  aReader.ReadShort(nId);
  aReader.ReadString(aUnused);
  // An id still at 0xFFFF, the starting value, leaves the bitmap empty.
  if (nId == 0xFFFF) return;
  const ResourceManager* pManager = ResourceManager::GetResourceManager();
  const ResourceLibrary* pLibrary = pManager ? pManager->GetLibrary() : nullptr;
  const uint16_t hModule = pLibrary ? pLibrary->hModule : 0;
  if (nKind == 1) {
    pRecord = NewRecord(CopyBitmapResource(hModule, nId), true);
  } else {
    pRecord = NewRecord(LoadNativeBitmap(hModule, nId), false);
  }
}

Bitmap::~Bitmap() { Release(pRecord); }

void Bitmap::Release(BitmapHandleRecord* pRecord) {
  if (pRecord == nullptr || !CountDown(pRecord->nRefCount)) return;
  FreeBitmapHandle(pRecord->hHandle, pRecord->bDIB != 0);
  delete pRecord;
}

Bitmap& Bitmap::operator=(const Bitmap& r) {
  aPrefSize = r.aPrefSize;
  aMapMode = r.aMapMode;
  // Counted up first, so that assigning a bitmap to itself keeps its record.
  BitmapHandleRecord* p = Share(r.pRecord);
  Release(pRecord);
  pRecord = p;
  return *this;
}

// Compares handles, not pixels: a copy with a handle of its own is unequal even with the same
// picture.
bool Bitmap::operator==(const Bitmap& r) const {
  if (pRecord == r.pRecord) return true;
  if (pRecord == nullptr || r.pRecord == nullptr) return false;
  return pRecord->hHandle == r.pRecord->hHandle;
}

Size Bitmap::GetSizePixel() const {
  return pRecord ? GetBitmapHandleSize(pRecord->hHandle, pRecord->bDIB != 0) : Size();
}

uint32_t Bitmap::GetColorCount() const {
  return pRecord ? GetBitmapHandleColorCount(pRecord->hHandle, pRecord->bDIB != 0) : 0;
}

// An estimate from pixels and colour count, without row padding: 100 by 50 gives 625 bytes for 2
// colours, 2500 for 16, 5000 for 256 and 20000 for the rest. The 64-bit result is capped at
// UINT32_MAX.
uint32_t Bitmap::GetSizeBytes() const {
  const Size aSize = GetSizePixel();
  const uint64_t nPixels = static_cast<uint64_t>(aSize.Width() < 0 ? 0 : aSize.Width()) *
                           static_cast<uint64_t>(aSize.Height() < 0 ? 0 : aSize.Height());
  uint64_t nBytes = nPixels * 4;
  switch (GetColorCount()) {
    case 2: nBytes = nPixels / 8; break;
    case 16: nBytes = nPixels / 2; break;
    case 256: nBytes = nPixels; break;
    default: break;
  }
  return nBytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(nBytes);
}

Palette Bitmap::GetPalette() const {
  return pRecord ? GetBitmapHandlePalette(pRecord->hHandle, pRecord->bDIB != 0) : Palette();
}

uint16_t Bitmap::SetPalette(const Palette& rPalette) {
  if (pRecord == nullptr) return 0;
  if (pRecord->nRefCount > 1) {
    // The other holders keep the picture as it is.
    const uint16_t hCopy = CopyBitmapHandle(pRecord->hHandle, pRecord->bDIB != 0);
    if (hCopy == 0) return 0;
    BitmapHandleRecord* pOwn = NewRecord(hCopy, pRecord->bDIB != 0);
    if (pOwn == nullptr) return 0;
    Release(pRecord);
    pRecord = pOwn;
  }
  // A native bitmap becomes a DIB in place. The old handle is freed only once the new one exists,
  // so a failed conversion leaves the record usable.
  if (!pRecord->bDIB) {
    const uint16_t hPalette = System::CreateNativePalette(rPalette);
    const uint16_t hDib = BitmapToDib(pRecord->hHandle, hPalette);
    FreeNativePalette(hPalette);
    if (hDib == 0) return 0;
    FreeBitmapHandle(pRecord->hHandle, false);
    pRecord->hHandle = hDib;
    pRecord->bDIB = 1;
  }
  return SetDibPalette(pRecord->hHandle, rPalette);
}
