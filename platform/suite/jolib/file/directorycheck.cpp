#include "file/directorycheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "jomode.h"

namespace jo {

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kHeaderFatEntries = 109;  // the first FAT sectors, listed in the header
constexpr uint32_t kLastRegularSector = 0xFFFFFFF9;
constexpr uint32_t kEntrySize = 128;
// Directory entries a file may have: the root, the elements read and as many unused ones.
constexpr uint32_t kMaxEntries = 2 * (JO_MAX_ELEMENTS + 1);

class Reader {
 public:
  explicit Reader(int nNewFd) : nFd(nNewFd) {}

  bool ReadHeader() {
    if (::pread(nFd, aHeader, kHeaderSize, 0) != static_cast<ssize_t>(kHeaderSize) ||
        std::memcmp(aHeader, kSignature, sizeof kSignature) != 0)
      return false;
    const uint32_t nShift = Get16(aHeader, 0x1E);
    if (nShift != 9 && nShift != 12) return false;
    nSectorSize = 1u << nShift;
    nPerSector = nSectorSize / 4;
    struct stat aStat;
    if (::fstat(nFd, &aStat) != 0) return false;
    nFileSectors = (static_cast<uint64_t>(aStat.st_size) + nSectorSize - 1) / nSectorSize;
    nFirstDirectory = Get32(aHeader, 0x30);
    nFirstDifat = Get32(aHeader, 0x44);
    nDifatSectors = Get32(aHeader, 0x48);
    return true;
  }

  // Counts the directory's sectors up to the first past the limit; false on a damaged chain.
  bool DirectoryFits() {
    const uint32_t nMaxSectors = (kMaxEntries * kEntrySize + nSectorSize - 1) / nSectorSize;
    uint32_t nSector = nFirstDirectory;
    for (uint32_t nCount = 0; nSector <= kLastRegularSector; ++nCount) {
      if (nCount >= nMaxSectors || !Next(nSector)) return false;
    }
    return nSector == 0xFFFFFFFE;  // the end of the chain; nothing else ends it
  }

 private:
  static uint32_t Get16(const uint8_t* p, uint32_t nAt) {
    return static_cast<uint32_t>(p[nAt] | p[nAt + 1] << 8);
  }
  static uint32_t Get32(const uint8_t* p, uint32_t nAt) {
    return static_cast<uint32_t>(p[nAt]) | static_cast<uint32_t>(p[nAt + 1]) << 8 |
           static_cast<uint32_t>(p[nAt + 2]) << 16 | static_cast<uint32_t>(p[nAt + 3]) << 24;
  }

  bool ReadEntry(uint32_t nSector, uint32_t nIndex, uint32_t& rValue) const {
    // A sector of the chain lies in the file (its first one is the header's).
    if (uint64_t{nSector} + 1 >= nFileSectors || nIndex >= nPerSector) return false;
    const uint64_t nAt = (uint64_t{nSector} + 1) * nSectorSize + uint64_t{nIndex} * 4;
    uint8_t aBytes[4];
    if (::pread(nFd, aBytes, 4, static_cast<off_t>(nAt)) != 4) return false;
    rValue = Get32(aBytes, 0);
    return true;
  }

  // The sector of the nth FAT sector: in the header, or in the chain of DIFAT sectors, each of
  // which lists nPerSector - 1 of them and the next one's number last.
  bool FatSector(uint32_t nIndex, uint32_t& rSector) const {
    if (nIndex < kHeaderFatEntries) {
      rSector = Get32(aHeader, 0x4C + 4 * nIndex);
      return true;
    }
    nIndex -= kHeaderFatEntries;
    const uint32_t nSteps = nIndex / (nPerSector - 1);
    if (nSteps >= nDifatSectors) return false;
    uint32_t nDifat = nFirstDifat;
    for (uint32_t nStep = 0; nStep < nSteps; ++nStep)
      if (!ReadEntry(nDifat, nPerSector - 1, nDifat)) return false;
    return ReadEntry(nDifat, nIndex % (nPerSector - 1), rSector);
  }

  bool Next(uint32_t& rSector) const {
    uint32_t nFat = 0;
    return FatSector(rSector / nPerSector, nFat) && ReadEntry(nFat, rSector % nPerSector, rSector);
  }

  int nFd;
  uint8_t aHeader[kHeaderSize] = {};
  uint32_t nSectorSize = 512;
  uint32_t nPerSector = 128;
  uint32_t nFirstDirectory = 0;
  uint32_t nFirstDifat = 0;
  uint32_t nDifatSectors = 0;
  uint64_t nFileSectors = 0;  // the header's included
};

}  // namespace

bool IsDirectoryWithinLimit(int nFd) {
  Reader aReader(nFd);
  return aReader.ReadHeader() && aReader.DirectoryFits();
}

}  // namespace jo
