// The two in-memory records through which a bitmap and its stream form are exchanged: the
// colour table (DibPalette) and the pixel rows with their geometry (DibData). Each owns its
// bytes; allocation failures leave them empty.
#pragma once

#include <cstdint>

// A colour table of 4-byte entries: blue, green, red, 0.
class DibPalette {
 public:
  DibPalette() = default;
  DibPalette(const DibPalette&) = delete;
  DibPalette& operator=(const DibPalette&) = delete;
  ~DibPalette();

  // nCount zero-filled entries in place of the old ones; false (and no entries) when memory
  // runs out. A count of 0 is a valid, empty table.
  [[nodiscard]] bool Create(uint16_t nCount);
  void Clear();

  uint16_t GetCount() const { return nCount; }
  uint8_t* GetEntries() { return pEntries; }
  const uint8_t* GetEntries() const { return pEntries; }
  uint32_t GetByteSize() const { return uint32_t{nCount} * 4; }

 private:
  uint16_t nCount = 0;
  uint8_t* pEntries = nullptr;
};

// Pixel rows, bottom row first, each padded to nRowBytes; or, with a compression other than
// 0, the run-length encoded bytes as they stand.
class DibData {
 public:
  DibData() = default;
  DibData(const DibData&) = delete;
  DibData& operator=(const DibData&) = delete;
  ~DibData();

  // Sets the geometry and allocates nImageSize zero-filled pixel bytes (huge: beyond 64 KB
  // is fine); false, with the record left empty, when memory runs out.
  [[nodiscard]] bool Create(int32_t nWidth, int32_t nHeight, uint16_t nBitCount,
                            uint32_t nCompression, uint32_t nImageSize);
  void Clear();
  bool IsEmpty() const { return pBits == nullptr; }

  int32_t GetWidth() const { return nWidth; }
  uint32_t GetRowBytes() const { return nRowBytes; }
  int32_t GetHeight() const { return nHeight; }
  uint16_t GetBitCount() const { return nBitCount; }
  uint32_t GetCompression() const { return nCompression; }
  uint32_t GetImageSize() const { return nImageSize; }
  uint8_t* GetBits() { return pBits; }
  const uint8_t* GetBits() const { return pBits; }

 private:
  int32_t nWidth = 0;
  uint32_t nRowBytes = 0;
  int32_t nHeight = 0;
  uint16_t nBitCount = 0;
  uint32_t nCompression = 0;
  uint32_t nImageSize = 0;
  uint8_t* pBits = nullptr;
};
