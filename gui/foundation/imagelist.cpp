/*
 * Keeps pictures of one size in the slots of an ImageStrip, with a table of entries that leads
 * from an id to a slot. Lists share the data through nRefCount and images hold it through
 * nImageRefs; it is destroyed when both have reached zero. Adding, copying, removing, replacing
 * and merging go through MakeUnique before they touch shared data. nVisible counts the entries
 * with an id, nOccupied also those whose id is gone but which an image still holds. The stream
 * functions write the visible pictures as one bitmap and cut it up again on reading.
 */
#include "foundation/imagelist.h"

#include <cstring>
#include <new>

#include "foundation/bmpstream.h"
#include "foundation/imagedevice.h"
#include "foundation/imagestrip.h"
#include "foundation/resourceid.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/sharedimpl.h"
#include "kutils/stream.h"

namespace {

// Never a valid index: TakeEntry lets the capacity grow to 65535 at most, whose last index is
// 65534.
constexpr uint16_t kNoEntry = 0xFFFF;
constexpr uint16_t kStreamVersion = 100;
constexpr uint16_t kResourceGrowSize = 4;

// A step of 0 would give TakeEntry no new entry when the table is full.
uint16_t GrowOf(uint16_t n) { return n ? n : 1; }

// The entries start zeroed, with id 0 and count 0, which marks them as free. A capacity of 0 is
// kept as such, though one element is allocated; the first TakeEntry then grows the table. The
// strip is left to the caller.
ImageListImpl* NewData(uint16_t nCapacity, int32_t nWidth, int32_t nHeight) {
  auto* p = new (std::nothrow) ImageListImpl;
  if (p == nullptr) return nullptr;
  p->pEntries = new (std::nothrow) ImageListEntry[nCapacity ? nCapacity : 1]();
  if (p->pEntries == nullptr) {
    delete p;
    return nullptr;
  }
  p->nCapacity = nCapacity;
  p->nWidth = nWidth;
  p->nHeight = nHeight;
  return p;
}

// Brings a size into the strip's 16 bits without wrapping: -3 gives 0, and 70000 gives 65535
// instead of 4464.
uint16_t Clamp16(int32_t n) { return static_cast<uint16_t>(n < 0 ? 0 : n > 0xFFFF ? 0xFFFF : n); }

}  // namespace

ImageList::ImageList(uint16_t nNewInitSize, uint16_t nNewGrowSize)
    : nInitSize(nNewInitSize), nGrowSize(GrowOf(nNewGrowSize)) {}

ImageList::ImageList(const Bitmap& rBitmap, uint16_t nCount, const uint16_t* pIds,
                     uint16_t nNewGrowSize) {
  InitFromBitmap(rBitmap, Bitmap(), Color(), false, nCount, pIds, nNewGrowSize);
}

ImageList::ImageList(const Bitmap& rBitmap, const Bitmap& rMask, uint16_t nCount,
                     const uint16_t* pIds, uint16_t nNewGrowSize) {
  InitFromBitmap(rBitmap, rMask, Color(), false, nCount, pIds, nNewGrowSize);
}

ImageList::ImageList(const Bitmap& rBitmap, const Color& rMaskColor, uint16_t nCount,
                     const uint16_t* pIds, uint16_t nNewGrowSize) {
  InitFromBitmap(rBitmap, Bitmap(), rMaskColor, true, nCount, pIds, nNewGrowSize);
}

ImageList::ImageList(const ResourceId& rResId) : nGrowSize(kResourceGrowSize) {
  ResourceValueReader aReader(rResId, WindowType::ImageList);
  if (!aReader.IsOpen()) return;
  uint16_t nFlags = 0;
  aReader.ReadShort(nFlags);
  Bitmap aBitmap;
  Bitmap aMask;
  Color aMaskColor;
  const bool bMaskColor = ReadImagePieces(aReader, nFlags, aBitmap, aMask, aMaskColor);
  if (nFlags & IMAGELIST_RES_IDS) {
    uint16_t nCount = 0;
    aReader.ReadShort(nCount);
    auto* pIds = new (std::nothrow) uint16_t[nCount ? nCount : 1]();
    if (pIds == nullptr) return;
    uint16_t nRead = 0;
    while (nRead < nCount && aReader.ReadShort(pIds[nRead])) ++nRead;
    // Ids the resource does not hold are not made up.
    InitFromBitmap(aBitmap, aMask, aMaskColor, bMaskColor, nRead, pIds, kResourceGrowSize);
    delete[] pIds;
  }
  if (nFlags & IMAGELIST_RES_COUNT) {
    uint16_t nCount = 0;
    aReader.ReadShort(nCount);
    // The count matters only without ids; the pictures are then numbered from 1.
    if ((nFlags & IMAGELIST_RES_IDS) == 0) {
      InitFromBitmap(aBitmap, aMask, aMaskColor, bMaskColor, nCount, nullptr, kResourceGrowSize);
    }
  }
}

ImageList::ImageList(const ImageList& r) : nInitSize(r.nInitSize), nGrowSize(r.nGrowSize) {
  ShareData(r);
}

ImageList::~ImageList() { ReleaseData(); }

ImageList& ImageList::operator=(const ImageList& r) {
  // The temporary holds a count of its own, so the data survives ReleaseData even when a list is
  // assigned to itself. Its pointer is then taken over and cleared, which keeps its destructor
  // from giving that count back.
  ImageList aShared(r);
  ReleaseData();
  pData = aShared.pData;
  aShared.pData = nullptr;
  nInitSize = r.nInitSize;
  nGrowSize = r.nGrowSize;
  return *this;
}

void ImageList::ShareData(const ImageList& r) {
  pData = r.pData;
  if (pData == nullptr || CountUp(pData->nRefCount)) return;
  // The count is full, so this list gets data of its own. Without memory for that it shares the
  // full data after all, rather than being left empty.
  pData = CopyData(r.pData);
  if (pData == nullptr) {
    pData = r.pData;
    PinCount(pData->nRefCount);
  }
}

// Replaces the list's data by nCount pictures lying side by side in one bitmap. Picture i goes to
// entry i and slot i, under pIds[i] or, without ids, under i + 1.
void ImageList::InitFromBitmap(const Bitmap& rBitmap, const Bitmap& rMask, const Color& rMaskColor,
                               bool bMaskColor, uint16_t nCount, const uint16_t* pIds,
                               uint16_t nNewGrowSize) {
  ReleaseData();
  nGrowSize = GrowOf(nNewGrowSize);
  // Nothing to cut up, and the width below is divided by the count.
  if (nCount == 0) {
    nInitSize = 1;
    return;
  }
  nInitSize = nCount;
  const Size aSize = rBitmap.GetSizePixel();
  // The division drops a remainder: 96 pixels for 6 pictures make 16 each, and 100 pixels also
  // make 16, with 4 left over.
  ImageListImpl* p = NewData(nCount, aSize.Width() / nCount, aSize.Height());
  if (p == nullptr) return;
  for (uint16_t i = 0; i < nCount; ++i) {
    // The count of 1 is the list's own hold on the entry; each image of the entry adds one.
    p->pEntries[i] = {pIds ? pIds[i] : static_cast<uint16_t>(i + 1), 1, i};
  }
  p->nVisible = p->nOccupied = nCount;
  p->pStrip =
      new (std::nothrow) ImageStrip(rBitmap, rMask, rMaskColor, bMaskColor, Clamp16(p->nWidth),
                                    Clamp16(p->nHeight), nCount, nGrowSize);
  pData = p;
}

// Looks at no counts: the caller must know that neither a list nor an image holds the data any
// more.
void ImageList::DestroyData(ImageListImpl* pData) {
  delete pData->pStrip;
  delete[] pData->pEntries;
  delete pData;
}

void ImageList::ReleaseData() {
  ImageListImpl* p = pData;
  pData = nullptr;
  if (p == nullptr) return;
  // CountDown must run first, so that this list's count goes even while images keep the data. The
  // last of those images then destroys it in ReleaseEntry.
  if (CountDown(p->nRefCount) && p->nImageRefs == 0) DestroyData(p);
}

// Gives back the two counts that ImageOfEntry took, the one on the data and the one on the entry.
void ImageList::ReleaseEntry(ImageListImpl* pData, uint16_t nEntry) {
  if (pData == nullptr) return;
  // The last image of data that no list holds takes everything with it; the entry must not be
  // touched after that.
  if (CountDown(pData->nImageRefs) && pData->nRefCount == 0) {
    DestroyData(pData);
    return;
  }
  if (nEntry >= pData->nCapacity) return;
  ImageListEntry& r = pData->pEntries[nEntry];
  // The count reaches zero here only after RemoveImage has given up the list's own hold. Until
  // then the slot stays, as the list still shows the picture.
  if (r.nRefCount && CountDown(r.nRefCount)) {
    if (pData->pStrip) pData->pStrip->RemoveSlot(r.nSlot);
    --pData->nOccupied;
  }
}

// Only other lists force a copy. Images on the data do not: their entries are kept alive by the
// entry counts instead. When the copy fails, the list keeps the shared data and the caller must
// leave it unchanged.
bool ImageList::MakeUnique() {
  if (pData == nullptr) return false;
  if (pData->nRefCount <= 1) return true;
  ImageListImpl* p = CopyData(pData);
  if (p == nullptr) return false;
  // Shared, so never the last holder.
  (void)CountDown(pData->nRefCount);
  pData = p;
  return true;
}

// Copies the visible pictures and packs them to the front: entries with the ids 5, 0 and 7 become
// entries 0 and 1 with the ids 5 and 7. An entry index found before the copy may therefore be
// wrong after it. Images stay with the old data, so the copied entries start with a count of 1.
ImageListImpl* ImageList::CopyData(const ImageListImpl* pOld) const {
  ImageListImpl* p = NewData(pOld->nCapacity, pOld->nWidth, pOld->nHeight);
  if (p) {
    p->pStrip = new (std::nothrow)
        ImageStrip(Clamp16(p->nWidth), Clamp16(p->nHeight), pOld->nCapacity, nGrowSize);
  }
  if (p == nullptr || p->pStrip == nullptr) {
    if (p) DestroyData(p);
    return nullptr;
  }
  uint16_t nCopied = 0;
  for (uint16_t i = 0; i < pOld->nCapacity; ++i) {
    const ImageListEntry& r = pOld->pEntries[i];
    if (r.nId == 0 || pOld->pStrip == nullptr) continue;
    const uint16_t nSlot = p->pStrip->CopySlot(*pOld->pStrip, r.nSlot);
    if (nSlot == STRIP_SLOT_NONE) continue;
    p->pEntries[nCopied++] = {r.nId, 1, nSlot};
  }
  p->nVisible = p->nOccupied = nCopied;
  return p;
}

// Finds a free entry, growing the table when it is full. The entry is neither filled nor counted
// here: the caller does that once the picture is in the strip, so a failure in between leaves it
// free. Growing moves the table, which makes pointers to entries invalid; indices stay good.
uint16_t ImageList::TakeEntry() {
  ImageListImpl* p = pData;
  if (p->nOccupied >= p->nCapacity) {
    // Added in 32 bits, because 65534 + 4 would wrap to 2 in 16 bits.
    const uint32_t nNew = uint32_t{p->nCapacity} + nGrowSize;
    if (nNew > 0xFFFF) return kNoEntry;
    auto* pEntries = new (std::nothrow) ImageListEntry[nNew]();
    if (pEntries == nullptr) return kNoEntry;
    std::memcpy(pEntries, p->pEntries, sizeof(ImageListEntry) * p->nCapacity);
    delete[] p->pEntries;
    p->pEntries = pEntries;
    p->nCapacity = static_cast<uint16_t>(nNew);
    // The first of the new entries: with 4 of 4 occupied and a step of 4, the table grows to 8 and
    // index 4 is free.
    return p->nOccupied;
  }
  for (uint16_t i = 0; i < p->nCapacity; ++i) {
    // Tests the count and not the id: an entry without an id may still belong to an image.
    if (p->pEntries[i].nRefCount == 0) return i;
  }
  return kNoEntry;
}

uint16_t ImageList::FindEntry(uint16_t nId) const {
  // Id 0 must not be searched for, as it would match a free entry. Of repeated ids, the first one
  // is found.
  if (pData == nullptr || nId == 0) return kNoEntry;
  for (uint16_t i = 0; i < pData->nCapacity; ++i) {
    if (pData->pEntries[i].nId == nId) return i;
  }
  return kNoEntry;
}

uint16_t ImageList::AddImage(uint16_t nId, const Image& rImage) {
  // Id 0 marks a free entry: a picture under it would be counted but never written.
  if (nId == 0 || rImage.IsEmpty()) return STRIP_SLOT_NONE;
  if (pData) {
    if (!MakeUnique()) return STRIP_SLOT_NONE;
  } else {
    // The first picture sets the size for the whole list.
    const Size aSize = rImage.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0 || aSize.Width() > 0xFFFF ||
        aSize.Height() > 0xFFFF) {
      return STRIP_SLOT_NONE;
    }
    ImageListImpl* p = NewData(nInitSize, aSize.Width(), aSize.Height());
    if (p == nullptr) return STRIP_SLOT_NONE;
    p->pStrip = new (std::nothrow)
        ImageStrip(Clamp16(aSize.Width()), Clamp16(aSize.Height()), nInitSize, nGrowSize);
    if (p->pStrip == nullptr) {
      DestroyData(p);
      return STRIP_SLOT_NONE;
    }
    pData = p;
  }
  ImageListImpl* p = pData;
  const uint16_t nEntry = TakeEntry();
  if (nEntry == kNoEntry) return STRIP_SLOT_NONE;
  ImageStrip& rStrip = *p->pStrip;
  // The kind of image decides how the picture gets into the strip; if none of the ways succeeds,
  // the slot stays STRIP_SLOT_NONE and the entry is not filled.
  uint16_t nSlot = STRIP_SLOT_NONE;
  if (const Bitmap* pBitmap = rImage.GetBitmap()) {
    nSlot = rStrip.AddBitmap(*pBitmap);
  } else if (const MaskedBitmap* pMasked = rImage.GetMaskedBitmap()) {
    // An image that has been drawn already has its strip, and its single slot 0 can be copied
    // instead of using the bitmap and its mask again.
    if (pMasked->pStrip) {
      nSlot = rStrip.CopySlot(*pMasked->pStrip, 0);
    } else if (pMasked->bMaskColor) {
      nSlot = rStrip.AddBitmapWithColor(pMasked->aBitmap, pMasked->aMaskColor);
    } else {
      nSlot = rStrip.AddBitmapWithMask(pMasked->aBitmap, pMasked->aMask);
    }
  } else if (const ImageListRef* pRef = rImage.GetListRef()) {
    ImageStrip* pSource = nullptr;
    uint16_t nSourceSlot = 0;
    if (GetDataStripSlot(pRef->pData, pRef->nEntry, pSource, nSourceSlot)) {
      nSlot = rStrip.CopySlot(*pSource, nSourceSlot);
    }
  }
  if (nSlot == STRIP_SLOT_NONE) return STRIP_SLOT_NONE;
  // Entry and counters change together, after the last step that can fail.
  p->pEntries[nEntry] = {nId, 1, nSlot};
  ++p->nVisible;
  ++p->nOccupied;
  return nSlot;
}

void ImageList::CopyImage(uint16_t nNewId, uint16_t nId) {
  // The id is looked up before MakeUnique, so that an unknown one does not cost a copy of the
  // data, and again after it, because the copy may have moved the entry.
  if (nNewId == 0 || FindEntry(nId) == kNoEntry || !MakeUnique()) return;
  const uint16_t nSource = FindEntry(nId);
  if (nSource == kNoEntry) return;
  const uint16_t nEntry = TakeEntry();
  if (nEntry == kNoEntry) return;
  ImageListImpl* p = pData;
  const uint16_t nSlot = p->pStrip->CopySlot(*p->pStrip, p->pEntries[nSource].nSlot);
  if (nSlot == STRIP_SLOT_NONE) return;
  p->pEntries[nEntry] = {nNewId, 1, nSlot};
  ++p->nVisible;
  ++p->nOccupied;
}

void ImageList::RemoveImage(uint16_t nId) {
  // MakeUnique comes before the search, as the copy packs the entries.
  if (pData == nullptr || !MakeUnique()) return;
  const uint16_t nEntry = FindEntry(nId);
  if (nEntry == kNoEntry) return;
  ImageListEntry& r = pData->pEntries[nEntry];
  // The id goes at once, the slot only when no image holds the entry. With one image out, the
  // count falls from 2 to 1: nVisible drops now, nOccupied when ReleaseEntry gives back the last
  // count.
  r.nId = 0;
  if (CountDown(r.nRefCount)) {
    pData->pStrip->RemoveSlot(r.nSlot);
    --pData->nOccupied;
  }
  --pData->nVisible;
}

void ImageList::ReplaceImage(uint16_t nId, const Image& rImage) {
  // The image may be one of this list's: it keeps its entry alive while the id goes.
  const Image aKeep(rImage);
  RemoveImage(nId);
  // Takes a free entry, which need not be the old one, so the position of the picture may change.
  // An id that was not in the list is simply added.
  AddImage(nId, aKeep);
}

void ImageList::ReplaceImage(uint16_t nId, uint16_t nOtherId) {
  if (FindEntry(nId) == kNoEntry || FindEntry(nOtherId) == kNoEntry || !MakeUnique()) return;
  // Both entries are looked up again, since MakeUnique may have moved them.
  pData->pStrip->ReplaceSlot(pData->pEntries[FindEntry(nId)].nSlot,
                             pData->pEntries[FindEntry(nOtherId)].nSlot);
}

void ImageList::MergeImage(uint16_t nId, uint16_t nOtherId) {
  // Works in the order of ReplaceImage: both ids must exist before a copy is made, and the indices
  // are taken after it.
  if (FindEntry(nId) == kNoEntry || FindEntry(nOtherId) == kNoEntry || !MakeUnique()) return;
  pData->pStrip->MergeSlot(pData->pEntries[FindEntry(nId)].nSlot,
                           pData->pEntries[FindEntry(nOtherId)].nSlot);
}

void ImageList::Clear() { ReleaseData(); }

Image ImageList::GetImage(uint16_t nId) const {
  const uint16_t nEntry = FindEntry(nId);
  if (nEntry == kNoEntry) return Image();
  return ImageOfEntry(pData, nEntry);
}

// Takes one count on the data, which keeps the strip, and one on the entry, which keeps its slot
// from being used again. FromListEntry passes both to the image or gives them back when it fails.
Image ImageList::ImageOfEntry(ImageListImpl* pData, uint16_t nEntry) {
  // An image must refer to its entry itself: full counts are pinned, never copied.
  if (!CountUp(pData->nImageRefs)) PinCount(pData->nImageRefs);
  uint16_t& rEntryCount = pData->pEntries[nEntry].nRefCount;
  if (!CountUp(rEntryCount)) PinCount(rEntryCount);
  return Image::FromListEntry(pData, nEntry);
}

// Free and removed entries do not count as positions: with the ids 5, 0 and 7 in the table, id 7
// has position 1.
uint16_t ImageList::GetImagePos(uint16_t nId) const {
  if (pData == nullptr || nId == 0) return IMAGELIST_POS_NONE;
  uint16_t nPos = 0;
  for (uint16_t i = 0; i < pData->nCapacity; ++i) {
    const uint16_t n = pData->pEntries[i].nId;
    if (n == nId) return nPos;
    if (n != 0) ++nPos;
  }
  return IMAGELIST_POS_NONE;
}

// The reverse of GetImagePos: with the ids 5, 0 and 7, position 1 gives 7 and position 2 gives 0.
uint16_t ImageList::GetImageId(uint16_t nPos) const {
  if (pData == nullptr) return 0;
  uint16_t nSeen = 0;
  for (uint16_t i = 0; i < pData->nCapacity; ++i) {
    const uint16_t n = pData->pEntries[i].nId;
    if (n == 0) continue;
    if (nSeen == nPos) return n;
    ++nSeen;
  }
  return 0;
}

Size ImageList::GetImageSize() const { return GetDataImageSize(pData); }

Size ImageList::GetDataImageSize(const ImageListImpl* pData) {
  return pData ? Size(pData->nWidth, pData->nHeight) : Size();
}

bool ImageList::GetDataStripSlot(const ImageListImpl* pData, uint16_t nEntry, ImageStrip*& rpStrip,
                                 uint16_t& rnSlot) {
  if (pData == nullptr || pData->pStrip == nullptr || nEntry >= pData->nCapacity) return false;
  rpStrip = pData->pStrip;
  // The id is not looked at, so an image can still be drawn after its id was removed from the
  // list.
  rnSlot = pData->pEntries[nEntry].nSlot;
  return true;
}

namespace {

// The slots of the visible entries in entry order; the caller frees the array.
uint16_t* VisibleSlots(const ImageListImpl& r, uint16_t& rnCount) {
  rnCount = 0;
  auto* p = new (std::nothrow) uint16_t[r.nVisible ? r.nVisible : 1];
  if (p == nullptr) return nullptr;
  // The bound by nVisible keeps the writing within the array.
  for (uint16_t i = 0; i < r.nCapacity && rnCount < r.nVisible; ++i) {
    if (r.pEntries[i].nId != 0) p[rnCount++] = r.pEntries[i].nSlot;
  }
  return p;
}

}  // namespace

Bitmap ImageList::GetBitmap() const {
  if (pData == nullptr || pData->pStrip == nullptr) return Bitmap();
  uint16_t nCount = 0;
  uint16_t* pSlots = VisibleSlots(*pData, nCount);
  const Bitmap aBitmap = pSlots ? pData->pStrip->GetBitmap(nCount, pSlots) : Bitmap();
  delete[] pSlots;
  return aBitmap;
}

Bitmap ImageList::GetMaskBitmap() const {
  if (!HasMaskBitmap()) return Bitmap();
  uint16_t nCount = 0;
  uint16_t* pSlots = VisibleSlots(*pData, nCount);
  // Uses the same slot order as GetBitmap, so that each part of the mask lies where its picture
  // does.
  const Bitmap aBitmap = pSlots ? pData->pStrip->GetMask(nCount, pSlots) : Bitmap();
  delete[] pSlots;
  return aBitmap;
}

bool ImageList::HasMaskBitmap() const { return pData && pData->pStrip && pData->pStrip->HasMask(); }

Color ImageList::GetMaskColor() const { return Color(); }

bool ImageList::operator==(const ImageList& r) const {
  if (pData == r.pData) return true;
  if (pData == nullptr || r.pData == nullptr) return false;
  return pData->nVisible == r.pData->nVisible && pData->nWidth == r.pData->nWidth &&
         pData->nHeight == r.pData->nHeight;
}

bool ImageList::DrawImage(ImageDevice& rDevice, const Point& rPos, const Image& rImage,
                          uint16_t nStyle) {
  if (rImage.IsEmpty()) return false;
  if (const Bitmap* pBitmap = rImage.GetBitmap()) {
    // A plain bitmap is drawn 1:1; the style does not apply.
    rDevice.DrawUnrecordedBitmap(rPos, *pBitmap);
    return true;
  }
  // The strip draws in device pixels, while the plain bitmap above took the logical position.
  const Point aPixel = rDevice.ImagePositionToPixel(rPos);
  ImageStrip* pStrip = nullptr;
  uint16_t nSlot = 0;
  if (!rImage.GetStripSlot(pStrip, nSlot)) return false;
  return pStrip->DrawSlotOnDevice(nSlot, rDevice, aPixel, nStyle);
}

Stream& WriteImageList(Stream& rStream, const ImageList& rList) {
  const ImageListImpl* p = rList.GetData();
  rStream << kStreamVersion;
  if (p == nullptr || p->nVisible == 0 || p->pStrip == nullptr) {
    // Without pictures the count field carries the initial size, and the flag 0 tells the reader
    // that nothing follows.
    rStream << rList.GetInitSize() << rList.GetGrowSize() << uint8_t{0};
    return rStream;
  }
  rStream << p->nVisible << rList.GetGrowSize() << uint8_t{1} << p->nWidth << p->nHeight;
  // The ids go out in entry order, the order in which VisibleSlots collects the pictures: the
  // third id belongs to the third picture of the bitmap.
  for (uint16_t i = 0; i < p->nCapacity; ++i) {
    if (p->pEntries[i].nId != 0) rStream << p->pEntries[i].nId;
  }
  WriteBitmap(rStream, rList.GetBitmap());
  const bool bMask = p->pStrip->HasMask();
  rStream << uint8_t{bMask ? uint8_t{1} : uint8_t{0}};
  if (bMask) WriteBitmap(rStream, rList.GetMaskBitmap());
  // No mask colour follows: the transparency has gone out as the mask bitmap.
  rStream << uint8_t{0};
  return rStream;
}

Stream& ReadImageList(Stream& rStream, ImageList& rList) {
  // The old content goes first, so a failed read leaves the list without pictures.
  rList.ReleaseData();
  uint16_t nVersion = 0;
  uint16_t nCount = 0;
  uint16_t nGrowSize = 0;
  uint8_t nDataFlag = 0;
  rStream >> nVersion >> nCount >> nGrowSize >> nDataFlag;
  if (rStream.IsEof()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return rStream;
  }
  // For a list without pictures this count is the initial size alone.
  rList.nInitSize = nCount;
  rList.nGrowSize = GrowOf(nGrowSize);
  if (nDataFlag == 0) return rStream;

  int32_t nWidth = 0;
  int32_t nHeight = 0;
  rStream >> nWidth >> nHeight;
  // Ids and sizes are outside input: no id may be 0 (a repeated one is a further entry), no
  // size 0 or negative.
  if (rStream.IsEof() || nCount == 0 || nWidth <= 0 || nHeight <= 0 || nWidth > 0xFFFF ||
      nHeight > 0xFFFF || rStream.Remaining() < uint32_t{nCount} * 2) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return rStream;
  }
  // The test above bounds this by what the stream still holds: 1000 ids need 2000 bytes to come.
  auto* pIds = new (std::nothrow) uint16_t[nCount];
  if (pIds == nullptr) {
    rStream.SetError(ERRCODE_IO_NOMEMORY);
    return rStream;
  }
  bool bValid = true;
  for (uint16_t i = 0; i < nCount; ++i) {
    rStream >> pIds[i];
    // The loop runs on, but a single 0 keeps the bitmaps from being read and fails the whole list
    // below.
    if (pIds[i] == 0) bValid = false;
  }
  Bitmap aBitmap;
  Bitmap aMask;
  Color aMaskColor;
  uint8_t nMaskFlag = 0;
  uint8_t nColorFlag = 0;
  if (bValid) {
    ReadBitmap(rStream, aBitmap);
    rStream >> nMaskFlag;
    if (nMaskFlag) ReadBitmap(rStream, aMask);
    rStream >> nColorFlag;
    if (nColorFlag) Color::Read(rStream, aMaskColor);
  }
  // The strip is cut from the bitmap: sizes the stream gives otherwise would not fit it. They
  // are refused before the strip is built, which costs the bitmap's whole size.
  const Size aBitmapSize = aBitmap.GetSizePixel();
  // Repeats the division of InitFromBitmap: a bitmap 96 wide with 6 pictures must come with a
  // width of 16, and 20 is refused.
  if (!bValid || rStream.IsEof() || aBitmapSize.Width() / nCount != nWidth ||
      aBitmapSize.Height() != nHeight)
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
  // Also catches an error that was set on the stream while the bitmaps were read.
  if (rStream.HasError()) {
    delete[] pIds;
    return rStream;
  }
  // The ids are copied into the entries, so the array can go right after.
  rList.InitFromBitmap(aBitmap, aMask, aMaskColor, nColorFlag != 0, nCount, pIds, nGrowSize);
  delete[] pIds;
  // A list without memory for its data or its pictures fails the read instead of reading empty.
  const ImageListImpl* pRead = rList.pData;
  if (!pRead || !pRead->pStrip || !pRead->pStrip->GetColorStrip()) {
    rList.ReleaseData();
    rStream.SetError(ERRCODE_IO_NOMEMORY);
  }
  return rStream;
}
