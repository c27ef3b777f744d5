// The native metafile a metafile holds, and the placeable file form of it: a 22-byte header
// (key, bounding box, units per inch, checksum) in front of the metafile's own bytes.
#include <cstring>
#include <utility>

#include "kutils/stream.h"
#include "output/gdimetafile.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"
#include "output/windowsmetafile.h"
#include "win16.h"

namespace {

constexpr uint32_t kMetaHeaderLen = 18;
constexpr uint32_t kMetaSizeOffset = 6;
constexpr uint32_t kMinMetaWords = 9;

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutWord(uint8_t* p, uint16_t n) {
  p[0] = static_cast<uint8_t>(n);
  p[1] = static_cast<uint8_t>(n >> 8);
}

// The corners of the box that spans a size: from 0 while the size fits a signed word, else
// across 0, so that sizes up to 65535 either way keep their value.
std::pair<uint16_t, uint16_t> BoxSpan(int32_t nSize) {
  int32_t nFrom = 0;
  if ((nSize > 32767 || nSize < -32768) && nSize >= -65535 && nSize <= 65535)
    nFrom = -((nSize + 1) / 2);
  return {static_cast<uint16_t>(nFrom), static_cast<uint16_t>(nFrom + nSize)};
}

// The exclusive or of the ten words before the checksum.
uint16_t Checksum(const uint8_t* pHeader) {
  uint16_t n = 0;
  for (uint32_t i = 0; i < 20; i += 2) n ^= Word(pHeader + i);
  return n;
}

}  // namespace

uint16_t GetMetaFileHandle(const GDIMetaFile& rMtf) { return rMtf.GetNativeMetaFile(); }

void SetMetaFileHandle(GDIMetaFile& rMtf, uint16_t hMetaFile) {
  // Without memory for the record the handle cannot be kept: it goes, the actions stay.
  if (!rMtf.SetNativeMetaFile(hMetaFile)) DeleteNativeMetaFileHandle(hMetaFile);
}

bool HasMetaFileHandle(const GDIMetaFile& rMtf) { return rMtf.HasNativeMetaFile(); }

void ImportMetaFileHandle(GDIMetaFile& rMtf) {
  const uint16_t hMetaFile = rMtf.GetNativeMetaFile();
  if (!hMetaFile) return;
  // The preferred size in 1/100 mm, through the pixels of the screen.
  VirtualDevice aRef;
  const Size aSize = aRef.PixelToLogic(aRef.LogicToPixel(rMtf.GetPrefSize(), rMtf.GetPrefMapMode()),
                                       MapMode(MAP_100TH_MM));
  ImportWindowsMetaFile(hMetaFile, aSize, WMF_MM_ANISOTROPIC, rMtf);
  rMtf.ReleaseNativeMetaFile();
}

bool WriteWindowsMetaFile(const GDIMetaFile& rMtf, Stream& rStream) {
  const uint16_t hMetaFile = rMtf.GetNativeMetaFile();
  const win16::HGLOBAL hBits = hMetaFile ? win16::GetMetaFileBits(hMetaFile) : 0;
  if (!hBits) return false;
  const auto* pBits = static_cast<const uint8_t*>(win16::GlobalLock(hBits));
  const uint32_t nBlock = win16::GlobalSize(hBits);
  uint32_t nBytes = 0;
  if (pBits && nBlock >= kMetaHeaderLen) {
    uint32_t nWords = 0;
    std::memcpy(&nWords, pBits + kMetaSizeOffset, 4);
    nBytes = nWords <= nBlock / 2 ? nWords * 2 : nBlock;
  }
  const Size aInch =
      OutputDevice::LogicToLogicStatic(Size(1, 1), MapMode(MAP_INCH), rMtf.GetPrefMapMode());
  const int32_t nUnitsPerInch = (aInch.Width() + aInch.Height()) >> 1;
  uint8_t aHeader[PLACEABLE_WMF_HEADER_LEN] = {};
  PutWord(aHeader, static_cast<uint16_t>(PLACEABLE_WMF_KEY));
  PutWord(aHeader + 2, static_cast<uint16_t>(PLACEABLE_WMF_KEY >> 16));
  const auto [nLeft, nRight] = BoxSpan(rMtf.GetPrefSize().Width());
  const auto [nTop, nBottom] = BoxSpan(rMtf.GetPrefSize().Height());
  PutWord(aHeader + 6, nLeft);
  PutWord(aHeader + 8, nTop);
  PutWord(aHeader + 10, nRight);
  PutWord(aHeader + 12, nBottom);
  PutWord(aHeader + 14, static_cast<uint16_t>(nUnitsPerInch));
  PutWord(aHeader + 20, Checksum(aHeader));
  rStream.Write(aHeader, sizeof aHeader);
  if (nBytes) rStream.Write(pBits, nBytes);
  if (pBits) win16::GlobalUnlock(hBits);
  // The bits become the metafile again, under the same handle.
  win16::SetMetaFileBits(hBits);
  return nBytes != 0;
}

bool ReadWindowsMetaFile(GDIMetaFile& rMtf, Stream& rStream) {
  const uint32_t nStart = rStream.Tell();
  uint32_t nError = ERRCODE_IO_WRONGFORMAT;
  uint8_t aHeader[PLACEABLE_WMF_HEADER_LEN];
  uint8_t aMeta[kMetaHeaderLen];
  win16::HGLOBAL hBits = 0;
  auto Fail = [&] {
    if (hBits) win16::GlobalFree(hBits);
    if (rStream.GetError() == ERRCODE_NONE) rStream.SetError(nError);
    rStream.Seek(nStart);
    return false;
  };
  // The checksum is not checked: files whose writers got it wrong are common.
  if (rStream.Read(aHeader, sizeof aHeader) != sizeof aHeader ||
      (Word(aHeader) | (uint32_t{Word(aHeader + 2)} << 16)) != PLACEABLE_WMF_KEY)
    return Fail();
  const uint16_t nUnitsPerInch = Word(aHeader + 14);
  const uint32_t nMetaPos = rStream.Tell();
  if (nUnitsPerInch == 0 || rStream.Read(aMeta, sizeof aMeta) != sizeof aMeta) return Fail();
  rStream.Seek(nMetaPos);
  uint32_t nWords = 0;
  std::memcpy(&nWords, aMeta + kMetaSizeOffset, 4);
  if (nWords < kMinMetaWords || nWords > rStream.Remaining() / 2) return Fail();
  const uint32_t nBytes = nWords * 2;
  hBits = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_ZEROINIT, nBytes);
  auto* pBits = hBits ? static_cast<uint8_t*>(win16::GlobalLock(hBits)) : nullptr;
  if (!pBits) {
    nError = ERRCODE_IO_NOMEMORY;
    return Fail();
  }
  const uint32_t nRead = rStream.Read(pBits, nBytes);
  win16::GlobalUnlock(hBits);
  if (nRead != nBytes || rStream.HasError()) return Fail();
  // Bytes that hold no metafile leave the metafile as it was.
  const win16::HMETAFILE hMetaFile = win16::SetMetaFileBits(hBits);
  if (!hMetaFile) return Fail();
  if (!rMtf.SetNativeMetaFile(hMetaFile)) {
    win16::DeleteMetaFile(hMetaFile);
    hBits = 0;
    nError = ERRCODE_IO_NOMEMORY;
    return Fail();
  }
  MapMode aMapMode(MAP_INCH);
  if (nUnitsPerInch == 1000) {
    aMapMode = MapMode(MAP_1000TH_INCH);
  } else {
    aMapMode.SetScaleX(Fraction(1, nUnitsPerInch));
    aMapMode.SetScaleY(Fraction(1, nUnitsPerInch));
  }
  rMtf.SetPrefMapMode(aMapMode);
  // The corners are signed words; their difference spans up to 65535 units either way.
  auto Extent = [&aHeader](uint32_t nHigh, uint32_t nLow) {
    return int32_t{static_cast<int16_t>(Word(aHeader + nHigh))} -
           int32_t{static_cast<int16_t>(Word(aHeader + nLow))};
  };
  rMtf.SetPrefSize(Size(Extent(10, 6), Extent(12, 8)));
  return true;
}
