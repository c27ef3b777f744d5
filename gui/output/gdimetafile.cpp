#include "output/gdimetafile.h"

#include "foundation/region.h"
#include "output/metametafileaction.h"
#include "output/outputdevice.h"
#include "output/windowsmetafile.h"

namespace {

// One more holder of a native record. A count that reached its limit stays there: that
// record is never freed, rather than freed while still held.
NativeMetaFileRecord* ShareNative(NativeMetaFileRecord* p) {
  if (p && p->nRefCount != UINT16_MAX) ++p->nRefCount;
  return p;
}

}  // namespace

GDIMetaFile::GDIMetaFile() = default;

GDIMetaFile::GDIMetaFile(const GDIMetaFile& r)
    : ActionRecorder(r),
      aPrefSize(r.aPrefSize),
      aPrefMapMode(r.aPrefMapMode),
      pNative(ShareNative(r.pNative)) {}

GDIMetaFile::~GDIMetaFile() {
  if (IsRecording()) Stop();
  ReleaseNativeMetaFile();
}

GDIMetaFile& GDIMetaFile::operator=(const GDIMetaFile& r) {
  if (this == &r) return *this;
  ActionRecorder::operator=(r);
  aPrefMapMode = r.aPrefMapMode;
  aPrefSize = r.aPrefSize;
  NativeMetaFileRecord* pShared = ShareNative(r.pNative);
  ReleaseNativeMetaFile();
  pNative = pShared;
  return *this;
}

void GDIMetaFile::Clear() {
  ReleaseNativeMetaFile();
  ActionRecorder::Clear();
}

bool GDIMetaFile::SetNativeMetaFile(uint16_t hMetaFile) {
  auto* pNew = new (std::nothrow) NativeMetaFileRecord{1, hMetaFile};
  if (!pNew) return false;
  Clear();
  pNative = pNew;
  return true;
}

void GDIMetaFile::EnsureNativeMetaFile() {
  if (pNative) return;
  const uint16_t hMetaFile = ExportWindowsMetaFile(*this, WMF_MM_ANISOTROPIC);
  // Without a native metafile the actions must stay.
  if (hMetaFile && !SetNativeMetaFile(hMetaFile)) DeleteNativeMetaFileHandle(hMetaFile);
}

void GDIMetaFile::PlayNative(OutputDevice& rDevice, const Point& rPos, const Size& rSize) {
  if (GDIMetaFile* pRecording = rDevice.GetRecordingMetaFile()) {
    MetaMetaFileAction* pAction = new (std::nothrow) MetaMetaFileAction(*this, rPos, rSize);
    // Without memory for its copy the nested action is left out.
    if (pAction && !pAction->pMtf) {
      pAction->Release();
      pAction = nullptr;
    }
    pRecording->AddAction(pAction);
  }
  if (!rDevice.IsOutputEnabled()) return;
  static_cast<void>(PlayNativeMetaFile(*this, rDevice, rPos, rSize));
}

void GDIMetaFile::AddAction(MetaAction* pAction) {
  if (!pAction) return;
  // The newest metafile takes the action's first reference, every older one one more.
  ActionRecorder::AddAction(pAction);
  for (GDIMetaFile* p = pNext; p; p = p->pNext) {
    pAction->Duplicate();
    p->ActionRecorder::AddAction(pAction);
  }
}

void GDIMetaFile::Link(bool bLink, OutputDevice& rDevice) {
  if (bLink) {
    if (pPrev || pNext || rDevice.GetRecordingMetaFile() == this) return;  // linked already
    pNext = rDevice.GetRecordingMetaFile();
    pPrev = nullptr;
    rDevice.SetRecordingMetaFile(this);
    if (pNext) pNext->pPrev = this;
    return;
  }
  if (pPrev) {
    pPrev->pNext = pNext;
    if (pNext) pNext->pPrev = pPrev;
  } else if (rDevice.GetRecordingMetaFile() == this) {
    // Only the head may hand the device on: a metafile that is not linked leaves it alone.
    if (pNext) pNext->pPrev = nullptr;
    rDevice.SetRecordingMetaFile(pNext);
  }
  pNext = nullptr;
  pPrev = nullptr;
}

bool GDIMetaFile::RecordDeviceState() {
  if (!IsRecording()) return false;
  OutputDevice& rDevice = *GetTarget();
  const bool bWasPaused = IsPaused();
  if (bWasPaused) Link(true, rDevice);
  // Each setter records its action into the whole chain; copies, since the device replaces
  // what it holds.
  rDevice.SetPen(Pen(rDevice.GetPen()));
  rDevice.SetFont(Font(rDevice.GetFont()));
  rDevice.SetBackgroundBrush(Brush(rDevice.GetBackgroundBrush()));
  rDevice.SetFillBrush(Brush(rDevice.GetFillBrush()));
  rDevice.SetMapMode(MapMode(rDevice.GetMapMode()));
  rDevice.SetRasterOp(rDevice.GetRasterOp());
  if (rDevice.IsClipActive())
    rDevice.SetClipRegion(rDevice.GetClipRegion());
  else
    rDevice.ResetClipRegion();
  if (bWasPaused) Link(false, rDevice);
  return true;
}

void GDIMetaFile::Play(OutputDevice& rDevice, uint32_t nCount) {
  if (pNative) {
    PlayNative(rDevice, Point(), Size());
    return;
  }
  ActionRecorder::Play(rDevice, nCount);
}

void GDIMetaFile::Play(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                       uint32_t nCount) {
  if (pNative) {
    PlayNative(rDevice, rPos, rSize);
    return;
  }
  MapMode aMapMode(aPrefMapMode);
  const Size aDest = rDevice.LogicToPixel(rSize);
  Size aPref = rDevice.LogicToPixel(aPrefSize, aMapMode);
  if (aDest.Width() == 0 || aDest.Height() == 0) return;
  if (aPref.Width() == 0) aPref.Width() = aDest.Width();
  if (aPref.Height() == 0) aPref.Height() = aDest.Height();

  const Fraction aScaleX = Fraction(aDest.Width(), aPref.Width()) * aMapMode.GetScaleX();
  const Fraction aScaleY = Fraction(aDest.Height(), aPref.Height()) * aMapMode.GetScaleY();
  // A scale past 32 bits cannot be formed: the picture then keeps its own scale.
  if (aScaleX.IsValid() && aScaleY.IsValid()) {
    aMapMode.SetScaleX(aScaleX);
    aMapMode.SetScaleY(aScaleY);
  }
  aMapMode.SetOrigin(rDevice.PixelToLogic(rDevice.LogicToPixel(rPos), aMapMode));

  rDevice.Push();
  const bool bClip = rDevice.IsClipActive();
  Region aOldClip;
  MapMode aOldMapMode;
  if (bClip) {
    aOldClip = rDevice.GetClipRegion();
    aOldMapMode = rDevice.GetMapMode();
  }
  const GDIMetaFile* pRecording = rDevice.GetRecordingMetaFile();
  if (pRecording && pRecording->IsRecording() && rDevice.GetOutDevType() != OUTDEV_PRINTER)
    rDevice.SetRelativeMapMode(aMapMode);
  else
    rDevice.SetMapMode(aMapMode);
  if (bClip) {
    // Only the bounding rectangle of the clip survives the change of map mode; it is converted
    // through the device, whose pixels are no points.
    const Rectangle aBound = rDevice.LogicToLogic(aOldClip.GetBoundRect(), &aOldMapMode, &aMapMode);
    rDevice.SetClipRegion(Region(aBound));
  }
  ActionRecorder::Play(rDevice, nCount);
  rDevice.Pop();
}

MetaAction* GDIMetaFile::GetActionForWrite(uint32_t nIndex, bool bForce) {
  MetaAction* pAction = GetAction(nIndex);
  if (!pAction) return nullptr;
  if (!bForce && pAction->GetRefCount() <= 1) return pAction;
  MetaAction* pCopy = CopyMetaAction(*pAction);
  if (!pCopy) return pAction;
  if (!bForce && !ReplaceAction(pCopy, nIndex)) {
    pCopy->Release();
    return pAction;
  }
  return pCopy;
}

MetaAction* GDIMetaFile::CopyAction(uint32_t nIndex) { return GetActionForWrite(nIndex, true); }

MetaAction* GDIMetaFile::GetWritableAction(uint32_t nIndex) {
  MetaAction* p = GetActionForWrite(nIndex, false);
  // Changing an action that other metafiles share would change their pictures too.
  return p && p->GetRefCount() <= 1 ? p : nullptr;
}
