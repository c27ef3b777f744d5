// Windows metafiles from outside (a file read into memory, a clipboard block): SetMetaFileBits
// takes the bytes, which are then played onto a small bitmap, played onto a metafile DC and
// the recording played in turn, enumerated record by record, and copied. Invariants: a copy
// holds the metafile's bytes, and every object that playback made is gone at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "wmfmachine.h"

namespace {

void Check(bool bCondition, const char* pWhat) {
  if (bCondition) return;
  std::fprintf(stderr, "broken: %s\n", pWhat);
  std::abort();
}

win16::INT PlayEach(win16::HDC hDC, win16::HANDLETABLE* pTable, win16::METARECORD* pRecord,
                    win16::INT nObjects, win16::LPARAM) {
  win16::PlayMetaFileRecord(hDC, pTable, pRecord, static_cast<win16::UINT>(nObjects));
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  using namespace win16;
  wmf::Machine();
  const GdiCensus aBefore = GetGdiCensus();
  const HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(nSize));
  Check(hBlock != 0 || nSize == 0, "no block for the input");
  if (hBlock == 0) return 0;
  if (void* p = GlobalLock(hBlock)) {
    if (nSize) std::memcpy(p, pData, nSize);
    GlobalUnlock(hBlock);
  }
  const HMETAFILE hMetaFile = SetMetaFileBits(hBlock);
  if (hMetaFile == 0) {
    GlobalFree(hBlock);
    return 0;
  }
  {
    const wmf::Picture aPicture;
    PlayMetaFile(aPicture.Get(), hMetaFile);

    const HDC hRecorder = CreateMetaFile(nullptr);
    Check(hRecorder != 0, "no metafile DC");
    PlayMetaFile(hRecorder, hMetaFile);
    if (const HMETAFILE hRecorded = CloseMetaFile(hRecorder)) {
      PlayMetaFile(aPicture.Get(), hRecorded);
      DeleteMetaFile(hRecorded);
    }

    EnumMetaFile(aPicture.Get(), hMetaFile, PlayEach, 0);
  }

  // A copy in memory: the metafile's words, as a memory metafile.
  std::vector<uint8_t> aWhole = wmf::BytesOf(hMetaFile);
  Check(aWhole.size() >= sizeof(METAHEADER) && aWhole.size() <= nSize, "the bits are lost");
  METAHEADER aHeader;
  std::memcpy(&aHeader, aWhole.data(), sizeof aHeader);
  aWhole.resize(size_t{aHeader.mtSize} * 2);
  aWhole[0] = LOBYTE(MEMORYMETAFILE);
  aWhole[1] = HIBYTE(MEMORYMETAFILE);
  const HMETAFILE hCopy = CopyMetaFile(hMetaFile, nullptr);
  Check(hCopy != 0, "a metafile does not copy");
  Check(wmf::BytesOf(hCopy) == aWhole, "a copy holds other bytes");
  DeleteMetaFile(hCopy);
  DeleteMetaFile(hMetaFile);
  Check(GetGdiCensus() == aBefore, "playback leaves objects behind");
  return 0;
}
