// The value type for small pictures: a plain bitmap, a bitmap made transparent by a mask
// bitmap or a mask colour, or an entry of an image list. Copies share one counted
// implementation, which never changes after construction but for the one-slot strip that a
// masked bitmap builds when it is first drawn.
#pragma once

#include <cstdint>

#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "kutils/point.h"
#include "kutils/size.h"

struct ImageListImpl;
class ResourceValueReader;
class ImageStrip;
class ResourceId;

// Flags of the image resource (the image list resource shares them): its sub-resources.
constexpr uint16_t IMAGE_RES_BITMAP = 0x01;
constexpr uint16_t IMAGE_RES_MASK = 0x02;
constexpr uint16_t IMAGE_RES_MASKCOLOR = 0x04;

enum ImageKind : uint16_t {
  IMAGE_KIND_BITMAP = 0,
  IMAGE_KIND_MASKED = 1,
  IMAGE_KIND_LISTENTRY = 2,
};

struct MaskedBitmap {
  ImageStrip* pStrip = nullptr;  // one slot, built on the first draw
  Bitmap aBitmap;
  Bitmap aMask;  // empty when the mask colour gives the transparency
  Color aMaskColor;
  uint8_t bMaskColor = 0;
};

// An entry of an image list's data; the reference keeps the data and the entry alive.
struct ImageListRef {
  ImageListImpl* pData = nullptr;
  uint16_t nEntry = 0;
};

struct ImageImpl {
  uint16_t nRefCount = 1;
  ImageKind eKind = IMAGE_KIND_BITMAP;
  void* pData = nullptr;  // a Bitmap, a MaskedBitmap or an ImageListRef by the kind
};

// The flagged bitmap, mask bitmap and mask colour sub-resources, in that order; true when a
// mask colour was read.
[[nodiscard]] bool ReadImagePieces(ResourceValueReader& rReader, uint16_t nFlags, Bitmap& rBitmap,
                                   Bitmap& rMask, Color& rMaskColor);

class Image {
 public:
  Image() = default;
  // From an image resource: a bitmap, a mask bitmap and a mask colour, as flagged.
  explicit Image(const ResourceId& rResId);
  Image(const Image& r);
  // Empty for an empty bitmap.
  explicit Image(const Bitmap& rBitmap);
  // A plain image when the mask is empty.
  Image(const Bitmap& rBitmap, const Bitmap& rMask);
  Image(const Bitmap& rBitmap, const Color& rMaskColor);
  ~Image();
  Image& operator=(const Image& r);

  bool operator==(const Image& r) const;
  bool operator!=(const Image& r) const { return !(*this == r); }

  bool IsEmpty() const { return pImpl == nullptr || pImpl->pData == nullptr; }
  ImageKind GetKind() const { return pImpl ? pImpl->eKind : IMAGE_KIND_BITMAP; }
  Size GetSizePixel() const;

  // The pieces behind the kinds, null for another kind.
  const Bitmap* GetBitmap() const;
  const MaskedBitmap* GetMaskedBitmap() const;
  const ImageListRef* GetListRef() const;
  // The strip and slot that draw a masked image (the strip is built on the first call) or a
  // list entry; false for a plain or empty image, or when the strip cannot be had.
  bool GetStripSlot(ImageStrip*& rpStrip, uint16_t& rnSlot) const;

  // An image of an entry of the list data; the caller has counted the reference already.
  static Image FromListEntry(ImageListImpl* pData, uint16_t nEntry);

 private:
  void MakeImpl(ImageKind eKind, void* pData);
  // Counts a new holder of the implementation; a full count gives the holder one of its own.
  static ImageImpl* Share(ImageImpl* pImpl);
  static void Release(ImageImpl* pImpl);

  ImageImpl* pImpl = nullptr;
};
