// Many equally sized pictures, each under a 16-bit id chosen by the user, kept in one image
// strip. The list data is shared between copies of a list and copied on the first change;
// images taken from the list refer to one entry and keep it (and the data) alive while the
// list changes or disappears.
#pragma once

#include <cstdint>

#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "kutils/point.h"
#include "kutils/size.h"

class ImageStrip;
class ImageDevice;
class ResourceId;
class Stream;

constexpr uint16_t IMAGELIST_POS_NONE = 0xFFFF;
// Flags of the image list resource beyond those of the image resource.
constexpr uint16_t IMAGELIST_RES_IDS = 0x08;    // a count and as many ids
constexpr uint16_t IMAGELIST_RES_COUNT = 0x10;  // a count: ids 1 to it

struct ImageListEntry {
  uint16_t nId = 0;        // 0: not in the list
  uint16_t nRefCount = 0;  // 1 while the id is in the list, + 1 per image; 0: free
  uint16_t nSlot = 0;      // the strip slot of the picture; equal to the entry's index
};

struct ImageListImpl {
  uint16_t nRefCount = 1;   // lists sharing the data
  uint16_t nImageRefs = 0;  // images referring into the data
  uint16_t nVisible = 0;    // entries with an id
  uint16_t nOccupied = 0;   // entries with a reference
  uint16_t nCapacity = 0;
  ImageListEntry* pEntries = nullptr;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  ImageStrip* pStrip = nullptr;
};

class ImageList {
 public:
  // No data yet; a grow size of 0 counts as 1.
  explicit ImageList(uint16_t nInitSize = 1, uint16_t nGrowSize = 4);
  // One entry per picture of the bitmap (nCount side by side), ids from pIds or 1 to nCount.
  ImageList(const Bitmap& rBitmap, uint16_t nCount, const uint16_t* pIds, uint16_t nGrowSize);
  ImageList(const Bitmap& rBitmap, const Bitmap& rMask, uint16_t nCount, const uint16_t* pIds,
            uint16_t nGrowSize);
  ImageList(const Bitmap& rBitmap, const Color& rMaskColor, uint16_t nCount, const uint16_t* pIds,
            uint16_t nGrowSize);
  explicit ImageList(const ResourceId& rResId);
  ImageList(const ImageList& r);
  ~ImageList();
  ImageList& operator=(const ImageList& r);

  // The slot taken, or STRIP_SLOT_NONE when nothing was added; id 0 is refused. A repeated id
  // is a further entry.
  uint16_t AddImage(uint16_t nId, const Image& rImage);
  // Nothing for a new id 0.
  void CopyImage(uint16_t nNewId, uint16_t nId);
  void ReplaceImage(uint16_t nId, const Image& rImage);
  void ReplaceImage(uint16_t nId, uint16_t nOtherId);
  void MergeImage(uint16_t nId, uint16_t nOtherId);
  void RemoveImage(uint16_t nId);
  void Clear();

  // An image of the entry, empty when the id is absent; it shows later changes of the entry.
  Image GetImage(uint16_t nId) const;
  uint16_t GetImageCount() const { return pData ? pData->nVisible : 0; }
  // Among the visible entries; IMAGELIST_POS_NONE when absent.
  uint16_t GetImagePos(uint16_t nId) const;
  // 0 when there is no such position.
  uint16_t GetImageId(uint16_t nPos) const;
  Size GetImageSize() const;

  Bitmap GetBitmap() const;
  Bitmap GetMaskBitmap() const;
  bool HasMaskBitmap() const;
  // A mask colour is turned into the mask strip when the list is built.
  Color GetMaskColor() const;
  bool HasMaskColor() const { return false; }

  // Same data, or the same count and image size; the pictures are not compared.
  bool operator==(const ImageList& r) const;
  bool operator!=(const ImageList& r) const { return !(*this == r); }

  uint16_t GetInitSize() const { return nInitSize; }
  uint16_t GetGrowSize() const { return nGrowSize; }
  const ImageListImpl* GetData() const { return pData; }

  // Draws any image at a position in the device's logical coordinates, never recorded in a
  // metafile; style IMAGE_DRAW_DISABLED gives the disabled look.
  static bool DrawImage(ImageDevice& rDevice, const Point& rPos, const Image& rImage,
                        uint16_t nStyle);

  // A new image of an entry, counting its reference; for images of an entry: the reference
  // goes (and with the last one the data).
  static Image ImageOfEntry(ImageListImpl* pData, uint16_t nEntry);
  static void ReleaseEntry(ImageListImpl* pData, uint16_t nEntry);
  static Size GetDataImageSize(const ImageListImpl* pData);
  static bool GetDataStripSlot(const ImageListImpl* pData, uint16_t nEntry, ImageStrip*& rpStrip,
                               uint16_t& rnSlot);

  friend Stream& ReadImageList(Stream& rStream, ImageList& rList);

 private:
  void InitFromBitmap(const Bitmap& rBitmap, const Bitmap& rMask, const Color& rMaskColor,
                      bool bMaskColor, uint16_t nCount, const uint16_t* pIds, uint16_t nGrowSize);
  // Before every change: a shared data becomes the list's own, packed.
  [[nodiscard]] bool MakeUnique();
  // A packed copy of the data with a strip of its own (count 1), or null.
  ImageListImpl* CopyData(const ImageListImpl* pOld) const;
  // An entry for a new picture, growing the entries when all are taken; 0xFFFF on failure.
  uint16_t TakeEntry();
  // The index of the entry with the id, or 0xFFFF.
  uint16_t FindEntry(uint16_t nId) const;
  // Shares the data of r; a full count gives this list a copy of its own.
  void ShareData(const ImageList& r);
  void ReleaseData();
  static void DestroyData(ImageListImpl* pData);

  ImageListImpl* pData = nullptr;
  uint16_t nInitSize = 1;
  uint16_t nGrowSize = 4;
};

Stream& ReadImageList(Stream& rStream, ImageList& rList);
Stream& WriteImageList(Stream& rStream, const ImageList& rList);
inline Stream& operator>>(Stream& rStream, ImageList& rList) {
  return ReadImageList(rStream, rList);
}
inline Stream& operator<<(Stream& rStream, const ImageList& rList) {
  return WriteImageList(rStream, rList);
}
