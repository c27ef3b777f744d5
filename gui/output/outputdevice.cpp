/*
 * Keeps a device's drawing attributes, clip and save stack, and ties them to the native object
 * caches and the task's list of devices. A setter first records an action for the connected
 * metafile, then stores the value, then brings the native side up to date. Push and Pop save and
 * restore these values through the same setters, with recording switched off meanwhile. A device
 * that is itself a metafile target leaves saving and clip intersection to native calls. Printers
 * use their owner's caches, other devices the task's shared ones.
 */
#include "output/outputdevice.h"

#include <new>

#include "foundation/brushcache.h"
#include "foundation/fontcache.h"
#include "foundation/foundationdata.h"
#include "foundation/pencache.h"
#include "foundation/resource.h"
#include "kutils/list.h"
#include "kutils/taskdata.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/outputdata.h"

namespace {

// One element of the save stack.
struct SavedState {
  Pen aPen;
  Font aFont;
  Brush aFillBrush;
  Brush aBackgroundBrush;
  MapMode aMapMode;
  // Only the op is saved; SetRasterOp looks its line and blit codes up again on restore.
  uint16_t nRasterOp;
  Region aClipRegion;
  uint8_t bClipActive;
};

// The native codes for one raster op. SetRasterOp uses the op as the table's index, so the table's
// order must follow the values of RasterOp.
struct RasterCodes {
  uint16_t nLineCode;
  uint32_t nBlitCode;
};

// By raster op: overpaint, invert, and, or, xor, not-xor.
constexpr RasterCodes aRasterCodes[] = {
    {LINECODE_COPYPEN, BLITCODE_SRCCOPY},  {LINECODE_NOT, BLITCODE_DSTINVERT},
    {LINECODE_MASKPEN, BLITCODE_SRCAND},   {LINECODE_MERGEPEN, BLITCODE_SRCPAINT},
    {LINECODE_XORPEN, BLITCODE_SRCINVERT}, {LINECODE_NOTXORPEN, BLITCODE_NOTXOR},
};

// The device's resource: a flag word, then one embedded value per set bit.
class DeviceResource : public Resource {
 public:
  explicit DeviceResource(const ResourceId& rId) : Resource(rId, WindowType::OutputDevice) {}
  using Resource::GetOwnRemainSize;
  using Resource::GetPosition;
  void Step(uint16_t nBytes) { Increment(nBytes); }
  // Steps over what was not read, which closes the resource.
  void Finish() {
    if (uint16_t n = GetOwnRemainSize()) Increment(n);
  }
};

}  // namespace

OutputDevice::OutputDevice() { InitDefaults(); }

OutputDevice::OutputDevice(const ResourceId& rResId) {
  // The defaults come first because the resource replaces only the attributes its flags name.
  InitDefaults();
  DeviceResource aRes(rResId);
  if (const uint8_t* pData = aRes.GetPosition())
    aRes.Step(ReadDeviceResourcePart(pData, aRes.GetOwnRemainSize()));
  aRes.Finish();
}

// Answers the bytes used, by which the caller then steps. With flags 0x05 and values of 40 and 30
// bytes it sets the pen and the fill brush and answers 2 + 40 + 30 = 72.
uint16_t OutputDevice::ReadDeviceResourcePart(const uint8_t* pData, uint16_t nSize) {
  if (!pData || nSize < 2) return 0;
  const uint16_t nFlags = ResourceManager::GetShort(pData);
  uint16_t nUsed = 2;
  // Each embedded value in bit order; one whose header does not fit ends the part.
  for (unsigned nBit = 0x01; nBit <= 0x10; nBit <<= 1) {
    if (!(nFlags & nBit)) continue;
    const auto nRemain = static_cast<uint16_t>(nSize - nUsed);
    // The header must fit before the value's size is read from it.
    if (nRemain < RESOURCE_HEADER_SIZE) break;
    const uint16_t nValue = ResourceManager::GetShort(pData + nUsed + 4);
    // A size below the header's would put the next value inside this one, and a size above the
    // rest would reach past the data.
    if (nValue < RESOURCE_HEADER_SIZE || nValue > nRemain) break;
    const ResourceId aId = ResourceId::FromData(pData + nUsed, nValue);
    switch (nBit) {
      case 0x01: SetPen(Pen(aId)); break;
      case 0x02: SetBackgroundBrush(Brush(aId)); break;
      case 0x04: SetFillBrush(Brush(aId)); break;
      case 0x08: SetFont(Font(aId)); break;
      default: SetMapMode(MapMode(aId)); break;
    }
    nUsed = static_cast<uint16_t>(nUsed + nValue);
  }
  return nUsed;
}

void OutputDevice::InitDefaults() {
  // The fields are filled directly, without the setters: nothing is recorded or selected, and the
  // marks for a font or background set by a caller are not raised.
  nBlitCode = aRasterCodes[ROP_OVERPAINT].nBlitCode;
  nLineCode = aRasterCodes[ROP_OVERPAINT].nLineCode;
  aResolution = GetScreenResolution();
  aMapConv = MapConversion();
  // Without the foundation's data or one of its caches, the attributes concerned keep the values
  // they were constructed with.
  if (const FoundationData* pData = GetFoundationData()) {
    if (pData->pPenCache) aPen = pData->pPenCache->GetDefaultPen();
    if (pData->pBrushCache) {
      aFillBrush = pData->pBrushCache->GetDefaultFillBrush();
      aBackgroundBrush = pData->pBrushCache->GetDefaultBackgroundBrush();
    }
    if (pData->pAppFont) aFont = *pData->pAppFont;
  }
}

OutputDevice::~OutputDevice() {
  // A printer's entries belong to its owner's caches and are not released here.
  if (nKind != OUTDEV_PRINTER) ReleaseCacheEntries();
  FreeCharWidths();
  FreeKerning();
  FreeFontLists();
  DeleteNativeObjects();
  if (nKind == OUTDEV_PRINTER || nKind == OUTDEV_VIRDEV) LeavePrinterList();
  // States still on the stack, from a Push without its Pop, are freed one by one, with the cast
  // that lets their destructors run.
  while (pSaveStack && pSaveStack->Count())
    delete static_cast<SavedState*>(pSaveStack->Remove(pSaveStack->Count() - 1));
  delete pSaveStack;
}

void OutputDevice::SetWindowOwner(WindowDeviceOwner& rOwner) {
  nKind = OUTDEV_WINDOW;
  pWindowOwner = &rOwner;
}

void OutputDevice::SetPrinterOwner(PrinterDeviceOwner& rOwner) {
  nKind = OUTDEV_PRINTER;
  pPrinterOwner = &rOwner;
  // Joining belongs to becoming a printer; the destructor takes the device out again by its kind.
  JoinPrinterList();
}

uint16_t OutputDevice::GetWindowHandle() const {
  return nKind == OUTDEV_WINDOW && pWindowOwner ? pWindowOwner->GetDeviceWindowHandle() : 0;
}

uint16_t OutputDevice::GetTopLevelPalette() const {
  return nKind == OUTDEV_WINDOW && pWindowOwner ? pWindowOwner->GetTopLevelWindowPalette() : 0;
}

void OutputDevice::JoinPrinterList() {
  OutputData* pData = GetOutputData();
  // Without memory for the entry the device stays out of the list; leaving it then finds
  // nothing to remove.
  if (pData && pData->pPrinterList) static_cast<void>(pData->pPrinterList->Insert(this));
}

void OutputDevice::LeavePrinterList() {
  OutputData* pData = GetOutputData();
  // The cast chooses removal by object; Remove also takes an index, as the save stack uses it.
  if (pData && pData->pPrinterList) pData->pPrinterList->Remove(static_cast<const void*>(this));
}

namespace {

// Calls the action for each device in list order, reading the count anew each turn. The action
// must not take devices out of the list, or the one that moves up would be passed over. Entries
// were inserted as OutputDevice pointers, so the cast back is exact.
template <class Action>
void ForEachListedDevice(Action aAction) {
  OutputData* pData = GetOutputData();
  if (!pData || !pData->pPrinterList) return;
  const List& rList = *pData->pPrinterList;
  for (uint32_t n = 0; n < rList.Count(); ++n)
    aAction(*static_cast<OutputDevice*>(rList.GetObject(n)));
}

}  // namespace

void OutputDevice::DeselectListedDevices() {
  ForEachListedDevice([](OutputDevice& r) { r.Deselect(); });
}

void OutputDevice::ReselectListedDevices() {
  ForEachListedDevice([](OutputDevice& r) { r.ReselectObjects(); });
}

void OutputDevice::FreeCharWidths() { pCharWidths.reset(); }

void OutputDevice::FreeKerning() {
  // The pairs, their index and the count are dropped together, so that no count outlives its
  // array.
  pKerningPairs.reset();
  pKernIndex.reset();
  nKerningPairs = 0;
}

// ---- What the native object caches ask ------------------------------------------------------

bool OutputDevice::IsPrinter() const { return nKind == OUTDEV_PRINTER; }
bool OutputDevice::HasOwnPalette() const { return hPalette != 0; }
bool OutputDevice::IsMetaFileTarget() const { return bMetafileTarget != 0; }

int32_t OutputDevice::LogicWidthToDevice(int32_t nWidth) const {
  // The height of 0 is a filler; only the horizontal conversion matters.
  return LogicToPixel(Size(nWidth, 0)).Width();
}

Size OutputDevice::LogicSizeToDevice(const Size& rSize) const { return LogicToPixel(rSize); }

PenCache* OutputDevice::GetPenCacheOf() const {
  // An owner's cache goes before the shared one. The answer may be null, so callers test it.
  if (pPrinterOwner) return pPrinterOwner->GetPenCache();
  const FoundationData* pData = GetFoundationData();
  return pData ? pData->pPenCache.get() : nullptr;
}

BrushCache* OutputDevice::GetBrushCacheOf() const {
  if (pPrinterOwner) return pPrinterOwner->GetBrushCache();
  const FoundationData* pData = GetFoundationData();
  return pData ? pData->pBrushCache.get() : nullptr;
}

FontCache* OutputDevice::GetFontCacheOf() const {
  if (pPrinterOwner) return pPrinterOwner->GetFontCache();
  const FoundationData* pData = GetFoundationData();
  return pData ? pData->pFontCache.get() : nullptr;
}

// Gives each entry back to the cache that the getters name now, so the printer owner must not
// change while entries are held. The pointers are cleared even when a cache is gone, and a second
// call then releases nothing.
void OutputDevice::ReleaseCacheEntries() {
  if (PenCache* p = GetPenCacheOf(); p && pPenEntry) p->Release(pPenEntry);
  if (BrushCache* p = GetBrushCacheOf()) {
    if (pFillEntry) p->Release(pFillEntry);
    if (pBackgroundEntry) p->Release(pBackgroundEntry);
  }
  if (FontCache* p = GetFontCacheOf(); p && pFontEntry) p->Release(pFontEntry);
  pPenEntry = nullptr;
  pFillEntry = pBackgroundEntry = nullptr;
  pFontEntry = nullptr;
}

// ---- Attributes -------------------------------------------------------------------------------

void OutputDevice::SetPen(const Pen& rPen) {
  // The metafile gets the value as the caller gave it, before the device changes.
  RecordMetaAction<MetaPenAction>(pMetaFile, rPen);
  aPen = rPen;
  SelectPen(true);
}

void OutputDevice::SetFont(const Font& rFont) {
  RecordMetaAction<MetaFontAction>(pMetaFile, rFont);
  aFont = rFont;
  SelectFont(true);
  // Marks a font set by a call, as opposed to the default that InitDefaults fills in.
  bFontSet = 1;
}

void OutputDevice::SetFillBrush(const Brush& rBrush) {
  RecordMetaAction<MetaFillBrushAction>(pMetaFile, rBrush);
  aFillBrush = rBrush;
  SelectFillBrush(true);
}

void OutputDevice::SetBackgroundBrush(const Brush& rBrush) {
  RecordMetaAction<MetaBackgroundBrushAction>(pMetaFile, rBrush);
  aBackgroundBrush = rBrush;
  RenewBackgroundEntry(true);
  bBackgroundSet = 1;
}

void OutputDevice::SetRasterOp(RasterOp eRasterOp) {
  RecordMetaAction<MetaRasterOpAction>(pMetaFile, static_cast<uint16_t>(eRasterOp));
  nRasterOp = eRasterOp;
  // An op beyond the table leaves the previous codes in force.
  if (eRasterOp < sizeof(aRasterCodes) / sizeof(aRasterCodes[0])) {
    nLineCode = aRasterCodes[eRasterOp].nLineCode;
    nBlitCode = aRasterCodes[eRasterOp].nBlitCode;
  }
  ApplyLineCode();
}

// ---- Clipping -----------------------------------------------------------------------------------

void OutputDevice::SetClipRegion(const Region& rRegion) {
  RecordMetaAction<MetaClipRegionAction>(pMetaFile, rRegion);
  // The flag, not the region, tells whether a clip is set; GetClipRegion and Pop both go by it.
  bClipActive = 1;
  aClipRegion = rRegion;
  RebuildClip(true);
}

void OutputDevice::ResetClipRegion() {
  RecordMetaAction<MetaClipRegionAction>(pMetaFile);
  bClipActive = 0;
  aClipRegion = Region();
  RebuildClip(true);
}

void OutputDevice::MoveClipRegion(int32_t nDX, int32_t nDY) {
  RecordMetaAction<MetaMoveClipRegionAction>(pMetaFile, nDX, nDY);
  // The move is recorded even without a clip, but then there is no region to shift.
  if (!bClipActive) return;
  aClipRegion.Move(nDX, nDY);
  RebuildClip(true);
}

void OutputDevice::IntersectClipRect(const Rectangle& rRect) {
  RecordMetaAction<MetaIntersectClipRectAction>(pMetaFile, rRect);
  if (bClipActive) {
    aClipRegion.Intersect(rRect);
    // The native region is rebuilt: the next AcquireDC selects it again.
    if (bMetafileTarget)
      IntersectNativeClip(rRect);
    else
      RebuildClip(true);
    return;
  }
  // Without a clip so far, the rectangle itself becomes the clip.
  aClipRegion = Region(rRect);
  bClipActive = 1;
  if (bMetafileTarget)
    IntersectNativeClip(rRect);
  else
    RebuildClip(true);
}

Region OutputDevice::GetClipRegion() const {
  if (bClipActive) return aClipRegion;
  // Without a clip the whole output area is answered, converted to logical units.
  const Point aTopLeft = PixelToLogic(Point());
  const Size aSize = PixelToLogic(GetOutputSizePixel());
  Rectangle aRect(aTopLeft.X(), aTopLeft.Y(), RECT_EMPTY, RECT_EMPTY);
  // The edges are inclusive: left 10 and width 100 give right 109. The sum is made in 64 bits so
  // that it cannot overflow before it is fitted, and a width of 0 leaves the empty mark.
  if (aSize.Width()) aRect.Right() = FitOrZero(int64_t{aTopLeft.X()} + aSize.Width() - 1);
  if (aSize.Height()) aRect.Bottom() = FitOrZero(int64_t{aTopLeft.Y()} + aSize.Height() - 1);
  return Region(aRect);
}

// ---- Save stack ---------------------------------------------------------------------------------

void OutputDevice::Push() {
  RecordMetaAction<MetaPushAction>(pMetaFile);
  // Pop makes the same choice, so the native saves and restores stay paired and the device's own
  // stack is not used.
  if (bMetafileTarget) {
    SaveNativeState();
    return;
  }
  if (!pSaveStack) {
    pSaveStack = new (std::nothrow) List;
    if (!pSaveStack) return;
  }
  SavedState* pState = new (std::nothrow) SavedState{
      aPen, aFont, aFillBrush, aBackgroundBrush, aMapMode, nRasterOp, aClipRegion, bClipActive};
  // A state that did not get into the list has no other owner and is freed at once.
  if (pState && !pSaveStack->Insert(pState)) delete pState;
}

void OutputDevice::Pop() {
  RecordMetaAction<MetaPopAction>(pMetaFile);
  if (bMetafileTarget) {
    RestoreNativeState();
    return;
  }
  // A Pop without a saved state changes nothing on the device, though it has been recorded.
  if (!pSaveStack || !pSaveStack->Count()) return;
  SavedState* pState = static_cast<SavedState*>(pSaveStack->Remove(pSaveStack->Count() - 1));
  // What the restore does must not be recorded again.
  GDIMetaFile* pMtf = pMetaFile;
  pMetaFile = nullptr;
  // Only attributes that differ from the saved ones are set again, which spares needless selecting
  // of native objects.
  if (!pState->aPen.IsSameImpl(aPen)) SetPen(pState->aPen);
  if (!pState->aFont.IsSameImpl(aFont)) SetFont(pState->aFont);
  if (!pState->aFillBrush.IsSameImpl(aFillBrush)) SetFillBrush(pState->aFillBrush);
  if (!pState->aBackgroundBrush.IsSameImpl(aBackgroundBrush))
    SetBackgroundBrush(pState->aBackgroundBrush);
  // The map mode goes back before the clip, because the clip region is in logical units and is to
  // be rebuilt under the map mode it was saved with.
  if (!(pState->aMapMode == aMapMode)) SetMapMode(pState->aMapMode);
  if (pState->nRasterOp != nRasterOp) SetRasterOp(static_cast<RasterOp>(pState->nRasterOp));
  if (pState->bClipActive)
    SetClipRegion(pState->aClipRegion);
  else if (bClipActive)
    ResetClipRegion();
  // There is no return between the clearing and this line; an early exit would leave the device no
  // longer recording.
  pMetaFile = pMtf;
  delete pState;
  // The emptied stack is freed, and the next Push makes a new one.
  if (!pSaveStack->Count()) {
    delete pSaveStack;
    pSaveStack = nullptr;
  }
}
