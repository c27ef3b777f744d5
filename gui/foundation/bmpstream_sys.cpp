#include <cstring>

#include "foundation/bitmap.h"
#include "foundation/bmpformat.h"
#include "foundation/bmpstream.h"
#include "foundation/dibconvert.h"
#include "foundation/dibdecode.h"
#include "foundation/system.h"
#include "win16.h"

namespace {

// The DIB block behind a bitmap, locked for the scope: the bitmap's own block, or a
// temporary one made from its device bitmap and freed at the end.
class BitmapDib {
 public:
  explicit BitmapDib(const Bitmap& rBitmap) {
    const uint16_t hHandle = System::GetBitmapHandle(rBitmap);
    if (hHandle == 0) return;
    if (System::IsBitmapHandleDIB(rBitmap)) {
      hDib = hHandle;
    } else {
      hDib = BitmapToDib(hHandle, 0);
      bTemporary = true;
    }
    if (hDib) mp = static_cast<const uint8_t*>(win16::GlobalLock(hDib));
  }
  BitmapDib(const BitmapDib&) = delete;
  BitmapDib& operator=(const BitmapDib&) = delete;
  ~BitmapDib() {
    if (mp) win16::GlobalUnlock(hDib);
    if (bTemporary && hDib) win16::GlobalFree(hDib);
  }
  const uint8_t* Get() const { return mp; }
  uint32_t Size() const { return mp ? win16::GlobalSize(hDib) : 0; }

 private:
  win16::HGLOBAL hDib = 0;
  const uint8_t* mp = nullptr;
  bool bTemporary = false;
};

}  // namespace

bool GetDibData(const Bitmap& rBitmap, DibPalette& rPalette, DibData& rData) {
  rPalette.Clear();
  rData.Clear();
  const BitmapDib aDib(rBitmap);
  DibLayout aLayout;
  if (!aDib.Get() || !GetDibLayout(aDib.Get(), aDib.Size(), aLayout)) return false;
  // Masked pixels are widened whenever a bitmap takes a DIB; masks cannot travel further.
  if (aLayout.nCompression > DIB_COMPRESSION_RLE4) return false;

  const uint8_t* p = aDib.Get();
  const bool bCore = aLayout.nHeaderSize == DIB_CORE_HEADER_SIZE;
  const uint16_t nColors = GetDibColorCount(p);
  if (!rPalette.Create(nColors)) return false;
  const uint8_t* pTable = p + aLayout.nPixelOffset - aLayout.nColorTableSize;
  for (uint32_t i = 0; i < nColors; ++i) {
    std::memcpy(rPalette.GetEntries() + 4 * i, pTable + (bCore ? 3 : 4) * i, 3);
  }

  uint32_t nImageSize = aLayout.nImageSize;
  if (aLayout.nCompression != 0) {
    // Encoded data keeps the header's count when the block holds that much.
    const auto* pHeader = reinterpret_cast<const win16::BITMAPINFOHEADER*>(p);
    if (pHeader->biSizeImage != 0 && pHeader->biSizeImage < nImageSize) {
      nImageSize = pHeader->biSizeImage;
    }
  }
  if (!rData.Create(aLayout.nWidth, aLayout.nHeight, aLayout.nBitCount, aLayout.nCompression,
                    nImageSize)) {
    rPalette.Clear();
    return false;
  }
  std::memcpy(rData.GetBits(), p + aLayout.nPixelOffset, nImageSize);
  return true;
}

bool SetDibData(const DibPalette* pPalette, const DibData& rData, Bitmap& rBitmap) {
  if (rData.IsEmpty()) return false;
  const uint32_t nTable = pPalette ? pPalette->GetByteSize() : 0;
  const uint64_t nBlock = uint64_t{sizeof(win16::BITMAPINFOHEADER)} + nTable + rData.GetImageSize();
  if (nBlock > BMP_MAX_DIB_BLOCK) return false;
  const win16::HGLOBAL hDib = win16::GlobalAlloc(win16::GHND, static_cast<win16::DWORD>(nBlock));
  if (hDib == 0) return false;
  auto* p = static_cast<uint8_t*>(win16::GlobalLock(hDib));
  if (!p) {
    win16::GlobalFree(hDib);
    return false;
  }
  win16::BITMAPINFOHEADER aHeader;
  aHeader.biWidth = rData.GetWidth();
  aHeader.biHeight = rData.GetHeight();
  aHeader.biBitCount = rData.GetBitCount();
  aHeader.biCompression = rData.GetCompression();
  aHeader.biSizeImage = rData.GetCompression() != 0 ? rData.GetImageSize() : 0;
  // A table of other than the bit count's size must say so, or the pixels would be found in
  // the wrong place.
  const uint16_t nColors = pPalette ? pPalette->GetCount() : 0;
  win16::BITMAPINFOHEADER aCounted = aHeader;
  aCounted.biClrUsed = 0;
  if (GetDibColorCount(&aCounted) != nColors) aHeader.biClrUsed = nColors;
  std::memcpy(p, &aHeader, sizeof aHeader);
  if (nTable) std::memcpy(p + sizeof aHeader, pPalette->GetEntries(), nTable);
  std::memcpy(p + sizeof aHeader + nTable, rData.GetBits(), rData.GetImageSize());
  win16::GlobalUnlock(hDib);
  System::SetBitmapHandle(rBitmap, hDib, true, false);
  // Without memory for its record the bitmap stays empty and the block is freed.
  return !rBitmap.IsEmpty();
}
