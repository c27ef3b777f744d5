// What the Windows metafile tests share: metafiles written out word by word in the published
// format, the records of a metafile handle read back, and metafiles of the stand-in's own
// metafile DC.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "win16.h"

namespace wmftest {

using Words = std::vector<uint16_t>;

struct Record {
  uint16_t nFunction;
  Words aParams;
};

// The words of a metafile handle; the handle stays the metafile.
inline Words WordsOf(uint16_t hMetaFile) {
  const win16::HGLOBAL hBits = win16::GetMetaFileBits(hMetaFile);
  Words aWords(win16::GlobalSize(hBits) / 2);
  if (const void* p = win16::GlobalLock(hBits)) {
    std::memcpy(aWords.data(), p, aWords.size() * 2);
    win16::GlobalUnlock(hBits);
  }
  EXPECT_EQ(win16::SetMetaFileBits(hBits), hMetaFile);
  return aWords;
}

// The records after the header, up to META_EOF (not included).
inline std::vector<Record> RecordsOf(const Words& rWords) {
  std::vector<Record> aRecords;
  size_t nAt = 9;
  while (nAt + 3 <= rWords.size()) {
    const uint32_t nSize = rWords[nAt] | (uint32_t{rWords[nAt + 1]} << 16);
    const uint16_t nFunction = rWords[nAt + 2];
    if (nFunction == 0 || nSize < 3 || nAt + nSize > rWords.size()) break;
    aRecords.push_back(
        {nFunction, Words(rWords.begin() + static_cast<std::ptrdiff_t>(nAt + 3),
                          rWords.begin() + static_cast<std::ptrdiff_t>(nAt + nSize))});
    nAt += nSize;
  }
  return aRecords;
}

inline std::vector<Record> RecordsOf(uint16_t hMetaFile) { return RecordsOf(WordsOf(hMetaFile)); }

// The functions of the records, in order.
inline std::vector<uint16_t> FunctionsOf(const std::vector<Record>& rRecords) {
  std::vector<uint16_t> a;
  for (const Record& r : rRecords) a.push_back(r.nFunction);
  return a;
}

// The first record of the function, or null.
inline const Record* Find(const std::vector<Record>& rRecords, uint16_t nFunction) {
  for (const Record& r : rRecords)
    if (r.nFunction == nFunction) return &r;
  return nullptr;
}

// A record as the format writes it: size in words (a 32-bit value), function, parameters.
inline Words Rec(uint16_t nFunction, const Words& rParams) {
  const auto nSize = static_cast<uint32_t>(3 + rParams.size());
  Words w = {static_cast<uint16_t>(nSize), static_cast<uint16_t>(nSize >> 16), nFunction};
  w.insert(w.end(), rParams.begin(), rParams.end());
  return w;
}

// A whole memory metafile of the records: the header, the records, META_EOF.
inline Words MetaFileWords(const std::vector<Words>& rRecords, uint16_t nObjects = 8) {
  Words aBody;
  uint32_t nMax = 3;
  for (const Words& r : rRecords) {
    aBody.insert(aBody.end(), r.begin(), r.end());
    nMax = std::max<uint32_t>(nMax, static_cast<uint32_t>(r.size()));
  }
  const auto nSize = static_cast<uint32_t>(9 + aBody.size() + 3);
  Words w = {1,
             9,
             0x300,
             static_cast<uint16_t>(nSize),
             static_cast<uint16_t>(nSize >> 16),
             nObjects,
             static_cast<uint16_t>(nMax),
             static_cast<uint16_t>(nMax >> 16),
             0};
  w.insert(w.end(), aBody.begin(), aBody.end());
  w.insert(w.end(), {3, 0, 0});
  return w;
}

// A memory metafile handle of the bytes, 0 when the platform refuses them.
inline uint16_t HandleOf(const std::vector<uint8_t>& rBytes) {
  const win16::HGLOBAL h =
      win16::GlobalAlloc(win16::GMEM_MOVEABLE, static_cast<win16::DWORD>(rBytes.size()));
  if (void* p = win16::GlobalLock(h)) {
    if (!rBytes.empty()) std::memcpy(p, rBytes.data(), rBytes.size());
    win16::GlobalUnlock(h);
  }
  const win16::HMETAFILE hMetaFile = win16::SetMetaFileBits(h);
  if (!hMetaFile) win16::GlobalFree(h);
  return hMetaFile;
}

inline std::vector<uint8_t> BytesOf(const Words& rWords) {
  std::vector<uint8_t> a(rWords.size() * 2);
  std::memcpy(a.data(), rWords.data(), a.size());
  return a;
}

inline uint16_t HandleOf(const Words& rWords) { return HandleOf(BytesOf(rWords)); }

// A memory metafile of what the drawing does on the stand-in's metafile DC.
inline uint16_t Recorded(const std::function<void(win16::HDC)>& rDraw) {
  const win16::HDC hDC = win16::CreateMetaFile(nullptr);
  EXPECT_NE(hDC, 0);
  rDraw(hDC);
  return win16::CloseMetaFile(hDC);
}

// The metafile in the library's own stream format: equal bytes, equal actions.
inline std::vector<uint8_t> StreamBytes(const GDIMetaFile& rMtf) {
  MemoryStream aStream;
  WriteMetaFile(aStream, rMtf);
  EXPECT_FALSE(aStream.HasError());
  return std::vector<uint8_t>(aStream.GetBuffer(), aStream.GetBuffer() + aStream.GetEnd());
}

}  // namespace wmftest
