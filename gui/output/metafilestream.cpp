#include "output/metafilestream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "foundation/bmpstream.h"
#include "kutils/charset.h"
#include "kutils/stream.h"
#include "output/gdimetafile.h"
#include "output/metaactionkinds.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metametafileaction.h"
#include "output/metarecordio.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"
#include "output/windowsmetafile.h"

namespace {

constexpr char kMetaFileMagic[5] = {'K', 'N', 'G', 'D', 'I'};
constexpr uint32_t kHeaderCountOffset = 38;

void WriteHeader(Stream& s, const GDIMetaFile& rMtf, uint32_t nCount) {
  const MapMode& m = rMtf.GetPrefMapMode();
  s << METAFILE_HEADER_LEN << METAFILE_VERSION;
  s.WritePair(rMtf.GetPrefSize().Width(), rMtf.GetPrefSize().Height());
  s << static_cast<uint16_t>(m.GetMapUnit());
  s.WritePair(m.GetOrigin().X(), m.GetOrigin().Y());
  s << m.GetScaleX().GetNumerator() << m.GetScaleX().GetDenominator();
  s << m.GetScaleY().GetNumerator() << m.GetScaleY().GetDenominator();
  s << nCount;
}

// The nested metafile's map mode on the device, as a scaled play would set it; false when
// the nested picture plays as recorded.
bool NestedMapMode(OutputDevice& rDevice, const GDIMetaFile& rNested, const Point& rPos,
                   const Size& rSize, MapMode& rMapMode) {
  if (rSize.Width() == 0 || rSize.Height() == 0) return false;
  rMapMode = rNested.GetPrefMapMode();
  const Size aDest = rDevice.LogicToPixel(rSize);
  const Size aPref = rDevice.LogicToPixel(rNested.GetPrefSize(), rMapMode);
  // A zero-sized picture would need a zero denominator: it keeps its own scale.
  if (aPref.Width() != 0 && aPref.Height() != 0) {
    const Fraction aX = Fraction(aDest.Width(), aPref.Width()) * rMapMode.GetScaleX();
    const Fraction aY = Fraction(aDest.Height(), aPref.Height()) * rMapMode.GetScaleY();
    if (aX.IsValid() && aY.IsValid()) {
      rMapMode.SetScaleX(aX);
      rMapMode.SetScaleY(aY);
    }
  }
  rMapMode.SetOrigin(rDevice.PixelToLogic(rDevice.LogicToPixel(rPos), rMapMode));
  return true;
}

// Writes the nested records in the action's place and answers how many records stand for it.
uint32_t FlattenNested(Stream& s, const MetaMetaFileAction& rAction, OutputDevice& rDevice) {
  if (!rAction.pMtf) return 0;
  GDIMetaFile aNested(*rAction.pMtf);
  // A nested native Windows metafile is written as the actions it converts to.
  ImportMetaFileHandle(aNested);
  MapMode aMapMode;
  if (!NestedMapMode(rDevice, aNested, rAction.aPoint, rAction.aSize, aMapMode) ||
      aMapMode == rDevice.GetMapMode())
    return WriteMetaFileRecords(s, aNested, &rDevice);

  rDevice.Push();
  rDevice.SetRelativeMapMode(aMapMode);
  // The absolute map mode that the relative one gives on this device.
  const MetaMapModeAction aAbsolute(rDevice.GetMapMode());
  s << uint16_t{META_PUSH_ACTION};
  MetaPushAction().Write(s);
  s << uint16_t{META_MAPMODE_ACTION};
  aAbsolute.Write(s);
  const uint32_t n = WriteMetaFileRecords(s, aNested, &rDevice);
  s << uint16_t{META_POP_ACTION};
  MetaPopAction().Write(s);
  rDevice.Pop();
  return n + 3;
}

}  // namespace

uint32_t WriteMetaFileRecords(Stream& s, const GDIMetaFile& rMtf, OutputDevice* pDevice) {
  std::unique_ptr<VirtualDevice> pOwned;
  if (!pDevice) {
    pOwned.reset(new (std::nothrow) VirtualDevice);
    if (!pOwned) return 0;
    pOwned->SetMapMode(rMtf.GetPrefMapMode());
    pDevice = pOwned.get();
  }
  uint32_t nWritten = 0;
  for (uint32_t i = 0; i < rMtf.GetActionCount(); ++i) {
    const MetaAction& rAction = *rMtf.GetAction(i);
    const MetaActionType nType = rAction.GetType();
    if (nType == META_METAFILE_ACTION) {
      nWritten += FlattenNested(s, static_cast<const MetaMetaFileAction&>(rAction), *pDevice);
      continue;
    }
    s << nType;
    if (nType == META_MAPMODE_ACTION)
      pDevice->SetMapMode(static_cast<const MetaMapModeAction&>(rAction).aMapMode);
    if (!WriteMetaRecordBody(s, rAction)) s << uint32_t{4};
    ++nWritten;
  }
  return nWritten;
}

Stream& WriteMetaFile(Stream& s, const GDIMetaFile& rMtf) {
  StreamFormatSaver aFormat(s);
  if (HasMetaFileHandle(rMtf)) {
    if (!WriteWindowsMetaFile(rMtf, s) && s.GetError() == ERRCODE_NONE)
      s.SetError(ERRCODE_IO_WRONGFORMAT);
    return s;
  }
  s.Write(kMetaFileMagic, sizeof(kMetaFileMagic));
  const uint32_t nHeaderPos = s.Tell();
  WriteHeader(s, rMtf, rMtf.GetActionCount());
  const uint32_t n = WriteMetaFileRecords(s, rMtf, nullptr);
  if (n != rMtf.GetActionCount()) {
    s.Seek(nHeaderPos + kHeaderCountOffset);
    s << n;
    s.Seek(STREAM_SEEK_TO_END);
  }
  return s;
}

namespace {

// The stream's bytes from where it stands on, read into memory a large piece at a time, so
// that records are taken apart where they lie rather than a number at a time.
class StreamWindow {
 public:
  explicit StreamWindow(Stream& rStream) : s(rStream), nBase(rStream.Tell()) {}

  // The next n bytes; null where the stream ends before them.
  const uint8_t* Take(uint32_t n) {
    if (n > nHave - nAt && !Fill(n)) return nullptr;
    const uint8_t* p = aBytes.data() + nAt;
    nAt += n;
    return p;
  }
  // Passes over n bytes; false where the stream ends before them.
  bool Skip(uint32_t n) {
    if (n <= nHave - nAt) {
      nAt += n;
      return true;
    }
    const uint64_t nTo = uint64_t{Tell()} + n;
    if (nTo > 0xFFFFFFFFu) return false;
    s.Seek(static_cast<uint32_t>(nTo));
    nBase = s.Tell();
    nAt = nHave = 0;
    return nBase == nTo;
  }
  uint32_t Tell() const { return nBase + nAt; }
  uint32_t Remaining() const { return nHave - nAt + s.Remaining(); }
  // Puts the stream where the window stands, for a reader of its own (a bitmap); the window
  // goes on from where the stream then is.
  Stream& Sync() {
    s.Seek(Tell());
    nBase = s.Tell();
    nAt = nHave = 0;
    return s;
  }
  void Resume() {
    nBase = s.Tell();
    nAt = nHave = 0;
  }

 private:
  static constexpr uint32_t kPiece = 64 * 1024;

  // Keeps the bytes not taken yet and reads at least enough for n after them.
  bool Fill(uint32_t n) {
    const uint32_t nRest = nHave - nAt;
    if (nRest > 0 && nAt > 0) std::memmove(aBytes.data(), aBytes.data() + nAt, nRest);
    nBase += nAt;
    nAt = 0;
    nHave = nRest;
    const uint32_t nMore = std::min(std::max(n - nRest, kPiece), s.Remaining());
    if (nRest + nMore < n) return false;
    if (aBytes.size() < nRest + nMore) aBytes.resize(nRest + nMore);
    const uint32_t nGot = s.Read(aBytes.data() + nRest, nMore);
    nHave = nRest + nGot;
    return nHave >= n;
  }

  Stream& s;
  std::vector<uint8_t> aBytes;
  uint32_t nBase;  // the stream position of aBytes[0]
  uint32_t nAt = 0;
  uint32_t nHave = 0;
};

bool ReadRecords(Stream& s, uint32_t nCount, GDIMetaFile& rTarget) {
  MetaRecordReadState aState;
  aState.nSystemCharSet = GetSystemCharSet();
  StreamWindow aWindow(s);
  for (uint32_t i = 0; i < nCount; ++i) {
    // The type, and the length, which counts itself.
    const uint8_t* pHead = aWindow.Take(6);
    if (!pHead) return false;
    const auto nType = static_cast<uint16_t>(pHead[0] | pHead[1] << 8);
    const uint32_t nLen = uint32_t{pHead[2]} | uint32_t{pHead[3]} << 8 | uint32_t{pHead[4]} << 16 |
                          uint32_t{pHead[5]} << 24;
    if (nLen < 4 || nLen - 4 > aWindow.Remaining()) return false;
    const MetaActionKind* pKind = GetMetaActionKind(nType);
    if (!pKind || pKind->nRecordLen == 0) {
      // Unknown kinds are skipped by their length.
      if (!aWindow.Skip(nLen - 4)) return false;
      continue;
    }
    if (nLen < pKind->nRecordLen) return false;
    const uint8_t* pBody = aWindow.Take(nLen - 4);
    if (!pBody) return false;
    MetaAction* p = ReadMetaRecordBody(s, *pKind, pBody, nLen - 4, aState);
    if (!p) return false;
    rTarget.ActionRecorder::AddAction(p);
    if (pKind->pBitmap) {
      // The bitmap is not counted in the length: it follows the body.
      ReadBitmap(aWindow.Sync(), *pKind->pBitmap(*p));
      if (s.GetError() != 0 || s.IsEof()) return false;
      aWindow.Resume();
    }
  }
  aWindow.Sync();
  return !s.IsEof() && !s.HasError();
}

}  // namespace

Stream& ReadMetaFile(Stream& s, GDIMetaFile& rMtf) {
  StreamFormatSaver aFormat(s);
  const uint32_t nStart = s.Tell();
  char aMagic[sizeof(kMetaFileMagic)] = {};
  s.Read(aMagic, sizeof(aMagic));
  bool bOk = false;
  if (s.IsEof() || std::memcmp(aMagic, kMetaFileMagic, sizeof(aMagic)) != 0) {
    // Another start may be a placeable Windows metafile, which sets its own error.
    s.Seek(nStart);
    if (ReadWindowsMetaFile(rMtf, s)) return s;
  } else {
    uint16_t nHeaderLen = 0, nVersion = 0;
    int32_t nWidth = 0, nHeight = 0, nX = 0, nY = 0, nXNum = 0, nXDen = 0, nYNum = 0, nYDen = 0;
    uint16_t nUnit = 0;
    uint32_t nCount = 0;
    const uint32_t nHeaderPos = s.Tell();
    s >> nHeaderLen >> nVersion;
    s.ReadPair(nWidth, nHeight);
    s >> nUnit;
    s.ReadPair(nX, nY);
    s >> nXNum >> nXDen >> nYNum >> nYDen >> nCount;
    const Fraction aX(nXNum, nXDen), aY(nYNum, nYDen);
    if (!s.IsEof() && !s.HasError() && nHeaderLen >= METAFILE_HEADER_LEN &&
        nVersion == METAFILE_VERSION && nUnit < MAP_UNIT_COUNT && aX.IsValid() && aY.IsValid()) {
      s.Seek(nHeaderPos + nHeaderLen);
      GDIMetaFile aRead;
      MapMode aMapMode(static_cast<MapUnit>(nUnit));
      aMapMode.SetOrigin(Point(nX, nY));
      aMapMode.SetScaleX(aX);
      aMapMode.SetScaleY(aY);
      aRead.SetPrefSize(Size(nWidth, nHeight));
      aRead.SetPrefMapMode(aMapMode);
      bOk = s.Tell() == nHeaderPos + nHeaderLen && ReadRecords(s, nCount, aRead);
      if (bOk) {
        // The actions read are handed over, not shared: no count goes up and down again.
        rMtf.ReleaseNativeMetaFile();
        rMtf.TakeActions(aRead);
        rMtf.SetPrefSize(aRead.GetPrefSize());
        rMtf.SetPrefMapMode(aRead.GetPrefMapMode());
      }
    }
  }
  if (!bOk) {
    s.SetError(ERRCODE_IO_WRONGFORMAT);
    s.Seek(nStart);
  }
  return s;
}
