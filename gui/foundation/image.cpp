/*
 * Keeps a small picture in a counted implementation whose eKind tells what the untyped pData
 * points at. The constructors allocate that piece and pass it to MakeImpl, which takes it over or
 * deletes it; Release takes it apart by kind when the last holder goes. An image of a list entry
 * has no pixels of its own but holds counts on the list's data, given back through
 * ImageList::ReleaseEntry. For drawing, GetStripSlot leads from a masked or list image to a strip
 * and a slot.
 */
#include "foundation/image.h"

#include <new>

#include "foundation/imagelist.h"
#include "foundation/imagestrip.h"
#include "foundation/resourceid.h"
#include "foundation/resourcevaluereader.h"
#include "foundation/sharedimpl.h"

// The reader moves forward piece by piece, so the order is fixed and an unflagged piece must not
// be read. Flags of 5 mean a bitmap followed directly by a mask colour.
bool ReadImagePieces(ResourceValueReader& rReader, uint16_t nFlags, Bitmap& rBitmap, Bitmap& rMask,
                     Color& rMaskColor) {
  if (nFlags & IMAGE_RES_BITMAP) rReader.ReadEmbedded(rBitmap);
  if (nFlags & IMAGE_RES_MASK) rReader.ReadEmbedded(rMask);
  return (nFlags & IMAGE_RES_MASKCOLOR) && rReader.ReadEmbedded(rMaskColor);
}

Image::Image(const ResourceId& rResId) {
  ResourceValueReader aReader(rResId, WindowType::Image);
  if (!aReader.IsOpen()) return;
  uint16_t nFlags = 0;
  aReader.ReadShort(nFlags);
  Bitmap aBitmap;
  Bitmap aMask;
  Color aMaskColor;
  const bool bMaskColor = ReadImagePieces(aReader, nFlags, aBitmap, aMask, aMaskColor);
  if (aBitmap.IsEmpty()) return;
  // A mask bitmap wins when the resource holds a mask colour as well.
  if (!aMask.IsEmpty()) {
    *this = Image(aBitmap, aMask);
  } else if (bMaskColor) {
    *this = Image(aBitmap, aMaskColor);
  } else {
    *this = Image(aBitmap);
  }
}

Image::Image(const Image& r) : pImpl(Share(r.pImpl)) {}

// Null passes through as the empty image. When the count is full, the picture is built anew
// through the constructor for its kind, which gives an implementation with a count of 1.
ImageImpl* Image::Share(ImageImpl* p) {
  if (p == nullptr || CountUp(p->nRefCount)) return p;
  Image aCopy;
  if (p->pData != nullptr) {
    switch (p->eKind) {
      case IMAGE_KIND_BITMAP: aCopy = Image(*static_cast<const Bitmap*>(p->pData)); break;
      case IMAGE_KIND_MASKED: {
        const auto* pMasked = static_cast<const MaskedBitmap*>(p->pData);
        aCopy = pMasked->bMaskColor ? Image(pMasked->aBitmap, pMasked->aMaskColor)
                                    : Image(pMasked->aBitmap, pMasked->aMask);
        break;
      }
      case IMAGE_KIND_LISTENTRY: {
        const auto* pRef = static_cast<const ImageListRef*>(p->pData);
        // The new implementation refers to the same entry, with counts of its own on the list's
        // data; no pixels are copied.
        aCopy = ImageList::ImageOfEntry(pRef->pData, pRef->nEntry);
        break;
      }
    }
  }
  // No copy could be made, or there was no data to copy: the new holder shares the full
  // implementation after all.
  if (aCopy.IsEmpty()) {
    PinCount(p->nRefCount);
    return p;
  }
  ImageImpl* pCopy = aCopy.pImpl;
  // Takes the implementation out of aCopy, whose destructor would otherwise release it; its count
  // of 1 passes to the caller.
  aCopy.pImpl = nullptr;
  return pCopy;
}

Image::Image(const Bitmap& rBitmap) {
  if (rBitmap.IsEmpty()) return;
  // A failed allocation passes null on, and MakeImpl then makes an implementation without data,
  // which IsEmpty reports as empty.
  MakeImpl(IMAGE_KIND_BITMAP, new (std::nothrow) Bitmap(rBitmap));
}

Image::Image(const Bitmap& rBitmap, const Bitmap& rMask) {
  if (rBitmap.IsEmpty()) return;
  if (rMask.IsEmpty()) {
    MakeImpl(IMAGE_KIND_BITMAP, new (std::nothrow) Bitmap(rBitmap));
    return;
  }
  auto* p = new (std::nothrow) MaskedBitmap;
  if (p) {
    p->aBitmap = rBitmap;
    p->aMask = rMask;
  }
  MakeImpl(IMAGE_KIND_MASKED, p);
}

Image::Image(const Bitmap& rBitmap, const Color& rMaskColor) {
  if (rBitmap.IsEmpty()) return;
  auto* p = new (std::nothrow) MaskedBitmap;
  if (p) {
    p->aBitmap = rBitmap;
    p->aMaskColor = rMaskColor;
    p->bMaskColor = 1;
  }
  MakeImpl(IMAGE_KIND_MASKED, p);
}

Image Image::FromListEntry(ImageListImpl* pData, uint16_t nEntry) {
  Image aImage;
  auto* p = new (std::nothrow) ImageListRef{pData, nEntry};
  if (p == nullptr) {
    // Without the reference the count taken for it must go again.
    ImageList::ReleaseEntry(pData, nEntry);
    return aImage;
  }
  aImage.MakeImpl(IMAGE_KIND_LISTENTRY, p);
  // MakeImpl has deleted the ImageListRef by now, but not the counts behind it, so they are given
  // back here.
  if (aImage.pImpl == nullptr) ImageList::ReleaseEntry(pData, nEntry);
  return aImage;
}

void Image::MakeImpl(ImageKind eKind, void* pData) {
  pImpl = new (std::nothrow) ImageImpl{1, eKind, pData};
  if (pImpl != nullptr || pData == nullptr) return;
  // No implementation to own the data: it goes at once.
  switch (eKind) {
    case IMAGE_KIND_BITMAP: delete static_cast<Bitmap*>(pData); break;
    case IMAGE_KIND_MASKED: delete static_cast<MaskedBitmap*>(pData); break;
    case IMAGE_KIND_LISTENTRY: delete static_cast<ImageListRef*>(pData); break;
  }
}

Image::~Image() { Release(pImpl); }

Image& Image::operator=(const Image& r) {
  // Sharing comes first so that assigning an image to itself cannot free the implementation in
  // between.
  ImageImpl* p = Share(r.pImpl);
  Release(pImpl);
  pImpl = p;
  return *this;
}

void Image::Release(ImageImpl* pImpl) {
  if (pImpl == nullptr || !CountDown(pImpl->nRefCount)) return;
  switch (pImpl->eKind) {
    case IMAGE_KIND_BITMAP: delete static_cast<Bitmap*>(pImpl->pData); break;
    case IMAGE_KIND_MASKED: {
      auto* p = static_cast<MaskedBitmap*>(pImpl->pData);
      // MaskedBitmap has no destructor that would delete the strip, so it goes by hand before its
      // owner.
      if (p) delete p->pStrip;
      delete p;
      break;
    }
    case IMAGE_KIND_LISTENTRY: {
      auto* p = static_cast<ImageListRef*>(pImpl->pData);
      // Gives back both the count on the data and the one on the entry; it needs the fields of the
      // reference, which is therefore deleted afterwards.
      if (p) ImageList::ReleaseEntry(p->pData, p->nEntry);
      delete p;
      break;
    }
  }
  delete pImpl;
}

bool Image::operator==(const Image& r) const {
  if (pImpl == r.pImpl) return true;
  // Two empty images are equal whatever their kinds, and from here on both sides have data.
  if (IsEmpty() || r.IsEmpty()) return IsEmpty() && r.IsEmpty();
  if (pImpl->pData == r.pImpl->pData) return true;
  // The kind is part of the value: a plain bitmap differs from a list entry that shows the same
  // picture.
  if (pImpl->eKind != r.pImpl->eKind) return false;
  switch (pImpl->eKind) {
    case IMAGE_KIND_BITMAP: return *GetBitmap() == *r.GetBitmap();
    case IMAGE_KIND_MASKED: {
      const MaskedBitmap& a = *GetMaskedBitmap();
      const MaskedBitmap& b = *r.GetMaskedBitmap();
      // The strip is left out: it is derived from these fields and may exist on one side only.
      return a.aBitmap == b.aBitmap && a.aMask == b.aMask && a.aMaskColor == b.aMaskColor &&
             a.bMaskColor == b.bMaskColor;
    }
    case IMAGE_KIND_LISTENTRY: {
      const ImageListRef& a = *GetListRef();
      const ImageListRef& b = *r.GetListRef();
      // Compares the place in the list, not the pixels.
      return a.pData == b.pData && a.nEntry == b.nEntry;
    }
  }
  return false;
}

const Bitmap* Image::GetBitmap() const {
  return !IsEmpty() && pImpl->eKind == IMAGE_KIND_BITMAP ? static_cast<Bitmap*>(pImpl->pData)
                                                         : nullptr;
}

const MaskedBitmap* Image::GetMaskedBitmap() const {
  return !IsEmpty() && pImpl->eKind == IMAGE_KIND_MASKED ? static_cast<MaskedBitmap*>(pImpl->pData)
                                                         : nullptr;
}

const ImageListRef* Image::GetListRef() const {
  return !IsEmpty() && pImpl->eKind == IMAGE_KIND_LISTENTRY
             ? static_cast<ImageListRef*>(pImpl->pData)
             : nullptr;
}

Size Image::GetSizePixel() const {
  if (const Bitmap* p = GetBitmap()) return p->GetSizePixel();
  if (const MaskedBitmap* p = GetMaskedBitmap()) return p->aBitmap.GetSizePixel();
  if (const ImageListRef* p = GetListRef()) return ImageList::GetDataImageSize(p->pData);
  return Size();
}

bool Image::GetStripSlot(ImageStrip*& rpStrip, uint16_t& rnSlot) const {
  if (const MaskedBitmap* pConst = GetMaskedBitmap()) {
    // The strip is a cache, so it may be built in a const method. All holders of the
    // implementation then use the same one.
    auto* p = const_cast<MaskedBitmap*>(pConst);
    if (p->pStrip == nullptr) {
      const Size aSize = p->aBitmap.GetSizePixel();
      // The strip takes 16-bit sizes: without this test a width of 65536 would be cut to 0.
      if (aSize.Width() <= 0 || aSize.Height() <= 0 || aSize.Width() > 0xFFFF ||
          aSize.Height() > 0xFFFF) {
        return false;
      }
      p->pStrip = new (std::nothrow) ImageStrip(
          p->aBitmap, p->aMask, p->aMaskColor, p->bMaskColor != 0,
          static_cast<uint16_t>(aSize.Width()), static_cast<uint16_t>(aSize.Height()), 1, 1);
      if (p->pStrip == nullptr) return false;
    }
    rpStrip = p->pStrip;
    rnSlot = 0;
    return true;
  }
  if (const ImageListRef* p = GetListRef()) {
    return ImageList::GetDataStripSlot(p->pData, p->nEntry, rpStrip, rnSlot);
  }
  return false;
}
