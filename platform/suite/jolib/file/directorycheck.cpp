#include "file/directorycheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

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
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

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

  // Reads the directory's sectors, up to the first past the limit; false on a damaged chain.
  bool ReadDirectory() {
    const uint32_t nMaxSectors = (kMaxEntries * kEntrySize + nSectorSize - 1) / nSectorSize;
    uint32_t aSectors[(kMaxEntries * kEntrySize + 511) / 512];
    uint32_t nCount = 0;
    for (uint32_t nSector = nFirstDirectory; nSector != 0xFFFFFFFE; ++nCount) {
      // Only the end of the chain ends it.
      if (nSector > kLastRegularSector || nCount >= nMaxSectors) return false;
      aSectors[nCount] = nSector;
      if (!Next(nSector)) return false;
    }
    nEntries = nCount * (nSectorSize / kEntrySize);
    pDirectory.reset(new (std::nothrow) uint8_t[nEntries * kEntrySize + 1]);
    if (!pDirectory) return false;
    for (uint32_t i = 0; i < nCount; ++i)
      if (::pread(nFd, pDirectory.get() + i * nSectorSize, nSectorSize,
                  static_cast<off_t>((uint64_t{aSectors[i]} + 1) * nSectorSize)) !=
          static_cast<ssize_t>(nSectorSize))
        return false;
    return nEntries != 0;
  }

  // Walks the tree of entries from the root: every link leads to an entry of the directory
  // that no other link leads to, so that the tree has no loop and no entry is reached twice.
  // The root has no siblings (libgsf would read them as entries of no storage and lose them).
  bool IsTree() const {
    if (Get32(pDirectory.get(), 0x44) != kNoEntry || Get32(pDirectory.get(), 0x48) != kNoEntry)
      return false;
    std::unique_ptr<bool[]> pSeen(new (std::nothrow) bool[nEntries]());
    std::unique_ptr<uint32_t[]> pStack(new (std::nothrow) uint32_t[3 * nEntries + 1]);
    if (!pSeen || !pStack) return false;
    uint32_t nTop = 0;
    pStack[nTop++] = 0;
    while (nTop != 0) {
      const uint32_t nEntry = pStack[--nTop];
      if (nEntry == kNoEntry) continue;
      if (nEntry >= nEntries || pSeen[nEntry]) return false;
      pSeen[nEntry] = true;
      // Every link is followed, whatever the entry's kind says: a damaged file's streams and
      // root may have them too, and libgsf follows them.
      const uint8_t* p = pDirectory.get() + nEntry * kEntrySize;
      for (uint32_t nLink : {0x44u, 0x48u, 0x4Cu}) pStack[nTop++] = Get32(p, nLink);
    }
    return true;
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
    // A chain of DIFAT sectors longer than the file has sectors goes round in a loop.
    if (nSteps >= nDifatSectors || nSteps >= nFileSectors) return false;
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
  uint32_t nEntries = 0;
  std::unique_ptr<uint8_t[]> pDirectory;
};

}  // namespace

bool IsDirectoryWithinLimit(int nFd) {
  Reader aReader(nFd);
  return aReader.ReadHeader() && aReader.ReadDirectory() && aReader.IsTree();
}

}  // namespace jo
