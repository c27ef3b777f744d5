// One record of a Windows metafile as the enumeration hands it over: its parameter words,
// read little-endian and never past the record's own length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class WmfRecord {
 public:
  // The record's bytes: its size in words (32 bits), its function, then the parameters. The
  // size is trusted only as far as the enumeration checked it against the file.
  explicit WmfRecord(uint8_t* pRecord) : pBytes(pRecord) {
    uint32_t nWords = 0;
    std::memcpy(&nWords, pRecord, 4);
    std::memcpy(&nFunction, pRecord + 4, 2);
    nParams = nWords >= 3 ? size_t{nWords} - 3 : 0;
  }

  uint16_t GetFunction() const { return nFunction; }
  size_t GetParamCount() const { return nParams; }
  bool Has(size_t nCount) const { return nCount <= nParams; }

  // Parameter word i (0 past the end).
  uint16_t Word(size_t i) const {
    if (i >= nParams) return 0;
    uint16_t n = 0;
    std::memcpy(&n, Param(i), 2);
    return n;
  }
  int16_t Short(size_t i) const { return static_cast<int16_t>(Word(i)); }
  // Two words, the low one first.
  uint32_t Dword(size_t i) const { return Word(i) | (uint32_t{Word(i + 1)} << 16); }
  void SetWord(size_t i, uint16_t n) {
    if (i < nParams) std::memcpy(Param(i), &n, 2);
  }
  // The bytes from parameter word i on, and how many there are.
  const uint8_t* Bytes(size_t i) const { return i <= nParams ? Param(i) : nullptr; }
  size_t ByteCount(size_t i) const { return i <= nParams ? (nParams - i) * 2 : 0; }

 private:
  uint8_t* Param(size_t i) const { return pBytes + 6 + i * 2; }

  uint8_t* pBytes;
  uint16_t nFunction = 0;
  size_t nParams = 0;
};
