// The native form of a graphic (a 44-byte header before its stream or raw bytes), and swapping
// the picture out to a file in that form and back.
#include <algorithm>
#include <memory>
#include <new>

#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/globalmemory.h"
#include "kutils/stream.h"
#include "kutils/tempfile.h"
#include "output/graphic.h"
#include "output/graphicstream.h"
#include "output/windowsmetafile.h"

namespace {

// Files are copied and swapped through buffers of this size.
constexpr uint32_t kCopyPiece = 200000;
constexpr uint32_t kSwapBuffer = 8192;
constexpr uint32_t kHeaderFields = 11;
// A kind this large is a header written in the other byte order.
constexpr uint32_t kLargestKind = 100;

// ReadHeader fills the fields by position, so their order here is the order in the stream and in
// WriteHeader.
struct NativeHeader {
  uint32_t nType = 0;
  uint32_t nLength = 0;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  uint32_t nUnit = MAP_PIXEL;
  int32_t nScaleXNum = 1;
  int32_t nScaleXDen = 1;
  int32_t nScaleYNum = 1;
  int32_t nScaleYDen = 1;
  int32_t nOriginX = 0;
  int32_t nOriginY = 0;
};

void WriteHeader(Stream& rStream, uint16_t nType, uint32_t nLength, const Size& rSize,
                 const MapMode& rMap) {
  rStream << uint32_t{nType} << nLength;
  rStream.WritePair(rSize.Width(), rSize.Height());
  rStream << uint32_t{rMap.GetMapUnit()};
  rStream.WritePair(rMap.GetScaleX().GetNumerator(), rMap.GetScaleX().GetDenominator());
  rStream.WritePair(rMap.GetScaleY().GetNumerator(), rMap.GetScaleY().GetDenominator());
  rStream.WritePair(rMap.GetOrigin().X(), rMap.GetOrigin().Y());
}

uint32_t Reversed(uint32_t n) {
  return (n >> 24) | ((n >> 8) & 0xFF00) | ((n << 8) & 0xFF0000) | (n << 24);
}

// False when fewer than 44 bytes are left.
bool ReadHeader(Stream& rStream, NativeHeader& rHeader) {
  uint32_t aField[kHeaderFields];
  for (uint32_t& r : aField) rStream >> r;
  if (rStream.IsEof() || rStream.HasError()) return false;
  // The kind is the first field: 1 in the other order reads as 16777216, which is above 100, so
  // all eleven fields are turned round.
  if (aField[0] > kLargestKind)
    for (uint32_t& r : aField) r = Reversed(r);
  auto Signed = [](uint32_t n) { return static_cast<int32_t>(n); };
  rHeader = NativeHeader{aField[0],         aField[1],         Signed(aField[2]), Signed(aField[3]),
                         aField[4],         Signed(aField[5]), Signed(aField[6]), Signed(aField[7]),
                         Signed(aField[8]), Signed(aField[9]), Signed(aField[10])};
  return true;
}

// The unit is cast unchecked here, so ReadNative first holds it against MAP_UNIT_COUNT.
MapMode HeaderMapMode(const NativeHeader& r) {
  return MapMode(static_cast<MapUnit>(r.nUnit), Point(r.nOriginX, r.nOriginY),
                 Fraction(r.nScaleXNum, r.nScaleXDen), Fraction(r.nScaleYNum, r.nScaleYDen));
}

// Copies nCount bytes from the source's position into the target; false when a piece cannot
// be moved whole.
bool CopyBytes(Stream& rSource, Stream& rTarget, uint32_t nCount) {
  const uint32_t nBuffer = std::min(nCount, kCopyPiece);
  std::unique_ptr<uint8_t[]> pBuffer(new (std::nothrow) uint8_t[std::max<uint32_t>(nBuffer, 1)]);
  if (!pBuffer) return false;
  // 450000 bytes go in pieces of 200000, 200000 and 50000. On a failure the target keeps what was
  // already written, so the caller has to drop it.
  while (nCount) {
    const uint32_t nPiece = std::min(nCount, nBuffer);
    if (rSource.Read(pBuffer.get(), nPiece) != nPiece) return false;
    if (rTarget.Write(pBuffer.get(), nPiece) != nPiece) return false;
    nCount -= nPiece;
  }
  return true;
}

}  // namespace

// Returns false before writing anything when the graphic is empty, a placeholder or swapped out.
// The header goes out first with length 0 and again once the end is known, so the stream must be
// able to seek.
bool Graphic::WriteNative(Stream& rStream, bool bConvert) const {
  if (!pImpl || pImpl->bSwappedOut || pImpl->nType == GRAPHIC_NONE ||
      pImpl->nType == GRAPHIC_DEFAULT)
    return false;
  if (bConvert && pImpl->nType == GRAPHIC_WINMETAFILE) {
    // Written as the library's own actions, for readers that know no Windows metafiles.
    GDIMetaFile aActions(pImpl->aMetaFile);
    // Works on the copy, so this graphic keeps its own metafile; the false passed to the next call
    // ends the recursion.
    ImportMetaFileHandle(aActions);
    return Graphic(aActions).WriteNative(rStream, false);
  }
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  const Size aPrefSize = GetPrefSize();
  const MapMode aPrefMap = GetPrefMapMode();
  WriteHeader(rStream, pImpl->nType, 0, aPrefSize, aPrefMap);
  if (!rStream.HasError()) {
    if (IsSupported())
      WriteGraphic(rStream, *this);
    else if (pImpl->pNativeData && pImpl->pNativeData->nLength)
      rStream.Write(pImpl->pNativeData->pBytes, pImpl->pNativeData->nLength);
  }
  if (!rStream.HasError()) {
    const uint32_t nEnd = rStream.Tell();
    rStream.Seek(nStart);
    // With the start at 100 and the end at 1144 the length is 1144 - 100 - 44 = 1000. Size and map
    // mode are the values of the first header.
    WriteHeader(rStream, pImpl->nType, nEnd - nStart - GRAPHIC_NATIVE_HEADER_LEN, aPrefSize,
                aPrefMap);
    // Behind the data again, so that what the caller writes next does not overwrite it.
    rStream.Seek(nEnd);
  }
  return !rStream.HasError();
}

bool Graphic::ReadNative(Stream& rStream, bool bLink) {
  if (!pImpl) return false;
  if (!pImpl->bSwappingIn) {
    if (!MakeUnique()) return false;
    // The link is carried over Clear because the bLink branch decides by its name. During a
    // swap-in nothing is cleared here, as the swap file or link is still in use.
    const String aLinkName = pImpl->aLinkName;
    const uint32_t nLinkOffset = pImpl->nLinkOffset;
    Clear();
    pImpl->aLinkName = aLinkName;
    pImpl->nLinkOffset = nLinkOffset;
  }
  GraphicImpl& rData = *pImpl;
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  // A refused form leaves no picture behind and the stream where the form began.
  auto Refuse = [&](uint32_t nError) {
    // 0 adds no error of its own: the stream keeps what it reported, or stays without one when
    // only the temporary file failed.
    if (nError) rStream.SetError(nError);
    rStream.Seek(nStart);
    rData.ClearPicture();
    rData.nType = GRAPHIC_NONE;
    return false;
  };
  NativeHeader aHeader;
  // Every length is held against the bytes there are before anything is made of it.
  if (!ReadHeader(rStream, aHeader) || aHeader.nType > GRAPHIC_DEFAULT ||
      aHeader.nUnit >= MAP_UNIT_COUNT || aHeader.nLength > rStream.Remaining())
    return Refuse(ERRCODE_IO_WRONGFORMAT);
  rData.nType = static_cast<uint16_t>(aHeader.nType);
  const uint32_t nDataStart = nStart + GRAPHIC_NATIVE_HEADER_LEN;
  // Start 100 and length 1000 give data from 144 to 1144. The length check above keeps the end
  // within the stream.
  const uint32_t nEnd = nDataStart + aHeader.nLength;
  if (rData.nType == GRAPHIC_DEFAULT) {
    // The placeholder has no data, but a writer may have put some: the stream stays in step.
    rStream.Seek(nEnd);
    return true;
  }
  // Size and map mode are set before the data is read, so a graphic left swapped out below has
  // them too. When ReadGraphicData loads the picture, TakeParts replaces them.
  const Size aSize(aHeader.nWidth, aHeader.nHeight);
  const MapMode aMap = HeaderMapMode(aHeader);
  if (rData.nType == GRAPHIC_BITMAP) {
    rData.aBitmap.aPixelSize = aSize;
    if (!(aMap.GetOrigin() == Point()) || aMap.GetMapUnit() != MAP_PIXEL) {
      rData.aBitmap.aBitmap.SetMapMode(aMap);
      rData.aBitmap.aBitmap.SetPrefSize(aSize);
    }
  } else if (rData.nType == GRAPHIC_GDIMETAFILE || rData.nType == GRAPHIC_WINMETAFILE) {
    rData.aMetaFile.SetPrefMapMode(aMap);
    rData.aMetaFile.SetPrefSize(aSize);
  } else {
    rData.aPrefSize = aSize;
    rData.aPrefMapMode = aMap;
  }

  if (bLink) {
    if (rData.aLinkName.Len()) {
      rStream.Seek(nEnd);
      rData.bSwappedOut = 1;
      return true;
    }
    // Without a link the whole form, header included, is copied to a temporary file that SwapIn
    // can later read from its start.
    const String aName = CreateTempFile();
    if (aName.IsEmpty()) return Refuse(0);
    std::unique_ptr<SwapFileRef> pRef(new (std::nothrow) SwapFileRef);
    bool bDone = false;
    if (pRef) {
      // The scope of this stream ends before the file is removed on failure.
      FileStream aFile(aName, STREAM_READWRITE);
      if (!aFile.HasError()) {
        rStream.Seek(nStart);
        bDone = CopyBytes(rStream, aFile, GRAPHIC_NATIVE_HEADER_LEN + aHeader.nLength);
        aFile.Flush();
      }
      bDone = bDone && !aFile.HasError() && !rStream.HasError();
    }
    if (!bDone) {
      (void)RemoveFile(aName);
      return Refuse(0);
    }
    pRef->aFileName = aName;
    rData.ReleaseSwapFile();
    // rData takes over the reference only now that the file is complete; an earlier return leaves
    // it to pRef to delete.
    rData.pSwapFile = pRef.release();
    rData.bSwappedOut = 1;
    return true;
  }

  if (IsSupported()) {
    rStream.Seek(nDataStart);
    // Outside a swap-in this drops the link carried over above, and the kind found in the data
    // replaces the header's.
    ReadGraphicData(rStream, rData);
    return rStream.HasError() ? Refuse(0) : true;
  }
  // A kind that is not supported is kept as raw bytes, which WriteNative puts back unchanged
  // behind a new header.
  NativeGraphicData* pNative = new (std::nothrow) NativeGraphicData;
  if (!pNative) return Refuse(ERRCODE_IO_OUTOFMEMORY);
  rData.ReleaseNativeData();
  rData.pNativeData = pNative;
  pNative->nLength = aHeader.nLength;
  if (aHeader.nLength) {
    pNative->hMemory = GetGlobalMemory().Alloc(GLOBALMEM_MOVEABLE, aHeader.nLength);
    pNative->pBytes = pNative->hMemory
                          ? static_cast<uint8_t*>(GetGlobalMemory().Lock(pNative->hMemory))
                          : nullptr;
    if (!pNative->pBytes) return Refuse(ERRCODE_IO_OUTOFMEMORY);
    rStream.Read(pNative->pBytes, aHeader.nLength);
  }
  return rStream.HasError() ? Refuse(0) : true;
}

bool Graphic::SwapOut() {
  if (!pImpl || pImpl->bSwappedOut) return false;
  if (pImpl->aLinkName.Len()) {
    // The link file keeps the picture already.
    pImpl->ClearPicture();
    pImpl->bSwappedOut = 1;
    return true;
  }
  const String aName = CreateTempFile();
  if (aName.IsEmpty()) return false;
  std::unique_ptr<SwapFileRef> pRef(new (std::nothrow) SwapFileRef);
  bool bDone = false;
  if (pRef) {
    FileStream aFile(aName, STREAM_READWRITE);
    bDone = SwapOutTo(&aFile, false);
    aFile.Flush();
    aFile.Close();
  }
  if (!bDone) {
    // The picture stays in memory; the file it could not fill goes.
    (void)RemoveFile(aName);
    return false;
  }
  pRef->aFileName = aName;
  pImpl->ReleaseSwapFile();
  pImpl->pSwapFile = pRef.release();
  return true;
}

bool Graphic::SwapOutTo(Stream* pStream, bool bConvert) {
  if (!pImpl) return false;
  if (pStream) {
    if (auto* pFile = dynamic_cast<FileStream*>(pStream)) (void)pFile->SetBufferSize(kSwapBuffer);
    if (pStream->HasError() || !WriteNative(*pStream, bConvert)) return false;
    pStream->Flush();
    if (pStream->HasError()) return false;
  }
  // Reached after the data was written and flushed without error, or with a null stream, in which
  // case the picture is dropped without being written.
  pImpl->ClearPicture();
  pImpl->bSwappedOut = 1;
  return true;
}

bool Graphic::SwapIn() {
  if (!pImpl || !pImpl->bSwappedOut) return false;
  const bool bSwapFile = pImpl->pSwapFile != nullptr;
  // The swap file goes before the link. It holds the form from its first byte, while a link file
  // holds it at nLinkOffset.
  const String aName = bSwapFile ? pImpl->pSwapFile->aFileName : pImpl->aLinkName;
  if (aName.IsEmpty()) return false;
  FileStream aFile(aName, STREAM_READ);
  if (!bSwapFile) aFile.Seek(pImpl->nLinkOffset);
  const bool bDone = SwapInFrom(&aFile);
  aFile.Flush();
  // Let go on success and failure alike: a loaded picture needs the file no more, and a failed
  // read has cleared the graphic.
  if (pImpl) pImpl->ReleaseSwapFile();
  aFile.Close();
  return bDone;
}

bool Graphic::SwapInFrom(Stream* pStream) {
  if (!pStream || !pImpl) return false;
  if (auto* pFile = dynamic_cast<FileStream*>(pStream)) (void)pFile->SetBufferSize(kSwapBuffer);
  if (pStream->HasError()) return false;
  // Makes ReadNative and ReadGraphicData leave the swap file, the link and the swapped-out mark
  // alone; these are settled here and in SwapIn once the outcome is known.
  pImpl->bSwappingIn = 1;
  const bool bDone = ReadNative(*pStream, false);
  pImpl->bSwappingIn = 0;
  if (bDone)
    pImpl->bSwappedOut = 0;
  else
    Clear();
  return bDone;
}
