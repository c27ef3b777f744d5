/*
 * Keeps the shared data behind a graphic, answers queries about it, turns metafiles into bitmaps
 * and draws each kind. Copying a Graphic raises the count in GraphicImpl; Clear, SetLink and the
 * animation calls go through MakeUnique first, which puts a clone in place when others hold the
 * data. The swap file and the raw data have counts of their own, so a clone still shares them.
 * Queries and drawing go by GetGraphicType, which answers GRAPHIC_NONE without data, so a graphic
 * whose allocation failed reads as an empty one. Metafiles are drawn through DrawScaled, which the
 * conversions to a bitmap use too.
 */
#include "output/graphic.h"

#include <new>

#include "kutils/filesystem.h"
#include "output/animation.h"
#include "output/graphicstream.h"
#include "output/outputdevice.h"
#include "output/virtualdevice.h"

namespace {

// The highest value the 16-bit share count can hold. The copy constructor clones at this point,
// since one more share would wrap the count to 0.
constexpr uint16_t kMaxShares = 0xFFFF;

}  // namespace

GraphicType GetMetaFileGraphicType(const GDIMetaFile& rMtf) {
  return rMtf.HasNativeMetaFile() ? GRAPHIC_WINMETAFILE : GRAPHIC_GDIMETAFILE;
}

const Color& GetNoTransparentColor() {
  static const Color aNone;
  return aNone;
}

// ---- The data -----------------------------------------------------------------------------------

GraphicImpl::~GraphicImpl() {
  // Both calls set their pointer to null, so after Release has already let the data go they do
  // nothing here.
  ReleaseSwapFile();
  ReleaseNativeData();
}

// The clone starts with a count of 1 and takes neither the count nor bSwappingIn from the
// original.
GraphicImpl* GraphicImpl::Clone(const GraphicImpl& r) {
  GraphicImpl* p = new (std::nothrow) GraphicImpl;
  if (!p) return nullptr;
  if (r.pAnimation) {
    p->pAnimation.reset(new (std::nothrow) Animation(*r.pAnimation));
    // A clone without its animation would be a different picture, so the whole clone is given up.
    // Nothing shared is attached yet, so no count needs undoing.
    if (!p->pAnimation) {
      delete p;
      return nullptr;
    }
    // Taken from the new animation, not from the original, so that the clone's bitmap matches the
    // animation it owns.
    p->aBitmap = p->pAnimation->GetBitmap();
  } else {
    p->aBitmap = r.aBitmap;
  }
  p->aMetaFile = r.aMetaFile;
  p->ShareSwapFile(r.pSwapFile);
  p->ShareNativeData(r.pNativeData);
  p->aPrefSize = r.aPrefSize;
  p->aPrefMapMode = r.aPrefMapMode;
  p->nType = r.nType;
  p->aLinkName = r.aLinkName;
  p->nLinkOffset = r.nLinkOffset;
  // Goes together with the swap file shared above: the clone of a swapped-out graphic is swapped
  // out as well and refers to the same file.
  p->bSwappedOut = r.bSwappedOut;
  return p;
}

// The kind, the link and the swap file stay as they are; Clear resets those itself.
void GraphicImpl::ClearPicture() {
  aBitmap.Clear();
  aMetaFile.Clear();
  pAnimation.reset();
  ReleaseNativeData();
  aPrefSize = Size();
  aPrefMapMode = MapMode();
}

void GraphicImpl::ReleaseSwapFile() {
  SwapFileRef* p = pSwapFile;
  pSwapFile = nullptr;
  // Ends here when there is no file or another holder remains; only the last holder goes on to
  // remove the file.
  if (!p || --p->nRefCount) return;
  (void)RemoveFile(p->aFileName);
  delete p;
}

void GraphicImpl::ReleaseNativeData() {
  NativeGraphicData* p = pNativeData;
  pNativeData = nullptr;
  if (!p || --p->nRefCount) return;
  if (p->hMemory) {
    // The block is unlocked before it is freed; pBytes must not be used from here on.
    GetGlobalMemory().Unlock(p->hMemory);
    GetGlobalMemory().Free(p->hMemory);
  }
  delete p;
}

void GraphicImpl::ShareNativeData(NativeGraphicData* p) {
  // Without this test a sole holder given its own record would delete it in the release below and
  // then count up freed memory.
  if (p == pNativeData) return;
  ReleaseNativeData();
  if (p) ++p->nRefCount;
  pNativeData = p;
}

void GraphicImpl::ShareSwapFile(SwapFileRef* p) {
  // The same guard as for the native data: releasing first could remove the very file that is to
  // be shared.
  if (p == pSwapFile) return;
  ReleaseSwapFile();
  if (p) ++p->nRefCount;
  pSwapFile = p;
}

// ---- Construction and sharing -------------------------------------------------------------------

namespace {

GraphicImpl* NewBitmapImpl(const GraphicBitmap& rBitmap) {
  GraphicImpl* p = new (std::nothrow) GraphicImpl;
  if (!p) return nullptr;
  p->nType = GRAPHIC_BITMAP;
  p->aBitmap = rBitmap;
  return p;
}

}  // namespace

Graphic::Graphic() : pImpl(new (std::nothrow) GraphicImpl) {}

Graphic::Graphic(const Bitmap& rBitmap) : pImpl(NewBitmapImpl(GraphicBitmap(rBitmap))) {}

Graphic::Graphic(const Bitmap& rBitmap, const Bitmap& rMask)
    : pImpl(NewBitmapImpl(GraphicBitmap(rBitmap, rMask))) {}

Graphic::Graphic(const Bitmap& rBitmap, const Color& rTransparentColor)
    : pImpl(NewBitmapImpl(GraphicBitmap(rBitmap, rTransparentColor))) {}

Graphic::Graphic(const GraphicBitmap& rBitmap) : pImpl(NewBitmapImpl(rBitmap)) {}

Graphic::Graphic(const GDIMetaFile& rMtf) : pImpl(new (std::nothrow) GraphicImpl) {
  if (!pImpl) return;
  pImpl->aMetaFile = rMtf;
  // The kind is fixed here from the metafile's content at this moment.
  pImpl->nType = GetMetaFileGraphicType(rMtf);
}

Graphic::Graphic(const Animation& rAnimation) : pImpl(new (std::nothrow) GraphicImpl) {
  if (!pImpl) return;
  pImpl->nType = GRAPHIC_BITMAP;
  pImpl->pAnimation.reset(new (std::nothrow) Animation(rAnimation));
  if (pImpl->pAnimation) pImpl->aBitmap = pImpl->pAnimation->GetBitmap();
}

Graphic::Graphic(const Graphic& r) : PersistentObject(r) {
  if (!r.pImpl) return;
  // Animations play with a timer each: their data is never shared.
  if (r.pImpl->pAnimation || r.pImpl->nRefCount == kMaxShares) {
    // Clone answers null without memory; this graphic then has no data and reads as GRAPHIC_NONE.
    pImpl = GraphicImpl::Clone(*r.pImpl);
    return;
  }
  pImpl = r.pImpl;
  ++pImpl->nRefCount;
}

Graphic::~Graphic() { Release(pImpl); }

Graphic& Graphic::operator=(const Graphic& r) {
  if (this == &r) return *this;
  // The new share is taken before the old one is released. When both graphics already share data
  // with a count of 2, it goes to 3 and back to 2 and never reaches 0.
  Graphic aCopy(r);
  Release(pImpl);
  pImpl = aCopy.pImpl;
  // The share now belongs to this graphic; left in place, the destructor of aCopy would release it
  // a second time.
  aCopy.pImpl = nullptr;
  return *this;
}

void Graphic::Release(GraphicImpl* p) {
  if (!p) return;
  if (--p->nRefCount) return;
  // Cleared first, as Clear does, so that a swap file goes before the rest.
  p->ReleaseSwapFile();
  p->ClearPicture();
  delete p;
}

// Must be called before any write through pImpl, and pImpl read again afterwards, since it may
// point to a clone. On failure the data and its count are untouched and still shared.
bool Graphic::MakeUnique() {
  if (!pImpl) return false;
  if (pImpl->nRefCount == 1) return true;
  GraphicImpl* p = GraphicImpl::Clone(*pImpl);
  if (!p) return false;
  // Cannot reach 0, as the count was above 1: with three holders the old data keeps 2 and the
  // clone starts at 1.
  --pImpl->nRefCount;
  pImpl = p;
  return true;
}

// ---- Queries ------------------------------------------------------------------------------------

GraphicType Graphic::GetGraphicType() const {
  return pImpl ? static_cast<GraphicType>(pImpl->nType) : GRAPHIC_NONE;
}

bool Graphic::IsSupported() const {
  const uint16_t n = GetGraphicType();
  // The raw data kinds 4 to 6 and GRAPHIC_NONE fall through to false.
  return n == GRAPHIC_BITMAP || n == GRAPHIC_GDIMETAFILE || n == GRAPHIC_WINMETAFILE ||
         n == GRAPHIC_DEFAULT;
}

bool Graphic::IsAnimated() const {
  return pImpl && pImpl->nType == GRAPHIC_BITMAP && pImpl->pAnimation;
}

// IsSupported is false without data, so pImpl is read only when it is there.
bool Graphic::IsDrawable() const { return IsSupported() && !pImpl->bSwappedOut; }

bool Graphic::IsTransparent() const {
  // Every kind but a bitmap counts as transparent, even an empty graphic.
  if (GetGraphicType() != GRAPHIC_BITMAP) return true;
  if (pImpl->pAnimation) return pImpl->pAnimation->IsTransparent();
  return pImpl->aBitmap.IsTransparent();
}

Size Graphic::GetPrefSize() const {
  switch (GetGraphicType()) {
    case GRAPHIC_NONE:
    case GRAPHIC_DEFAULT: return Size();
    case GRAPHIC_BITMAP: {
      if (pImpl->pAnimation) return pImpl->pAnimation->GetDisplaySize();
      const Size& rPref = pImpl->aBitmap.aBitmap.GetPrefSize();
      // One zero side is enough to drop the preferred size: a 640 x 480 pixel bitmap with a
      // preferred size of 100 x 0 answers 640 x 480.
      return rPref.Width() && rPref.Height() ? rPref : pImpl->aBitmap.aPixelSize;
    }
    case GRAPHIC_GDIMETAFILE:
    case GRAPHIC_WINMETAFILE: return pImpl->aMetaFile.GetPrefSize();
    default: return pImpl->aPrefSize;
  }
}

MapMode Graphic::GetPrefMapMode() const {
  switch (GetGraphicType()) {
    case GRAPHIC_NONE:
    case GRAPHIC_DEFAULT: return MapMode();
    case GRAPHIC_BITMAP: {
      if (pImpl->pAnimation) return pImpl->pAnimation->GetMapMode();
      const Size& rPref = pImpl->aBitmap.aBitmap.GetPrefSize();
      // Must use the same test as GetPrefSize, so that size and unit belong together: when the
      // pixel size is answered there, the default map mode is answered here.
      return rPref.Width() && rPref.Height() ? pImpl->aBitmap.aBitmap.GetMapMode() : MapMode();
    }
    case GRAPHIC_GDIMETAFILE:
    case GRAPHIC_WINMETAFILE: return pImpl->aMetaFile.GetPrefMapMode();
    default: return pImpl->aPrefMapMode;
  }
}

// Null for every kind but a bitmap. The pointer leads into the shared data, so it holds only until
// that data changes or is released.
const GraphicBitmap* Graphic::BitmapOf() const {
  if (GetGraphicType() != GRAPHIC_BITMAP) return nullptr;
  return pImpl->pAnimation ? &pImpl->pAnimation->GetBitmap() : &pImpl->aBitmap;
}

Bitmap Graphic::GetBitmap() const {
  // Only the colour bitmap is answered; the mask or transparent colour has to be asked for
  // separately.
  if (const GraphicBitmap* p = BitmapOf()) return p->aBitmap;
  const uint16_t nType = GetGraphicType();
  if (nType != GRAPHIC_GDIMETAFILE && nType != GRAPHIC_WINMETAFILE) return Bitmap();
  VirtualDevice aVDev;
  const Size aPixel =
      aVDev.LogicToPixel(pImpl->aMetaFile.GetPrefSize(), pImpl->aMetaFile.GetPrefMapMode());
  // A size that comes to no pixels, or a device that cannot be made that large, gives an empty
  // bitmap.
  if (aPixel.Width() <= 0 || aPixel.Height() <= 0 || !aVDev.SetOutputSizePixel(aPixel))
    return Bitmap();
  DrawScaled(aVDev, Point(), aVDev.GetOutputSizePixel());
  return aVDev.SaveToBitmap(Point(), aPixel);
}

GraphicBitmap Graphic::GetGraphicBitmap() const {
  if (const GraphicBitmap* p = BitmapOf()) return *p;
  const uint16_t nType = GetGraphicType();
  if (nType != GRAPHIC_GDIMETAFILE && nType != GRAPHIC_WINMETAFILE) return GraphicBitmap();
  VirtualDevice aVDev;
  const Size aPixel =
      aVDev.LogicToPixel(pImpl->aMetaFile.GetPrefSize(), pImpl->aMetaFile.GetPrefMapMode());
  if (aPixel.Width() <= 0 || aPixel.Height() <= 0 || !aVDev.SetOutputSizePixel(aPixel))
    return GraphicBitmap();
  // The picture over black: black wherever the metafile painted nothing.
  const Brush aOldBackground = aVDev.GetBackgroundBrush();
  // The background is what Erase paints, so it has to be set before the erase and the erase done
  // before the metafile plays.
  aVDev.SetBackgroundBrush(Brush(Color(COL_BLACK), BRUSH_SOLID));
  aVDev.Erase();
  DrawScaled(aVDev, Point(), aPixel);
  const Bitmap aPicture = aVDev.SaveToBitmap(Point(), aPixel);
  // The same over white, xor the picture: painted pixels cancel to black, the rest stays white
  // whatever the device held before.
  aVDev.SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  aVDev.Erase();
  DrawScaled(aVDev, Point(), aPixel);
  aVDev.SetRasterOp(ROP_XOR);
  // A pixel painted red gives FF0000 xor FF0000 = 000000, an unpainted one FFFFFF xor 000000 =
  // FFFFFF.
  aVDev.DrawBitmap(Point(), aPicture);
  aVDev.SetRasterOp(ROP_OVERPAINT);
  const Bitmap aMask = aVDev.SaveToBitmap(Point(), aPixel);
  aVDev.SetBackgroundBrush(aOldBackground);
  return GraphicBitmap(aPicture, aMask);
}

Bitmap Graphic::GetMaskBitmap() const {
  const GraphicBitmap* p = BitmapOf();
  // A metafile has no stored mask and answers an empty one; GetGraphicBitmap is the call that
  // works one out.
  return p ? p->aMask : Bitmap();
}

Color Graphic::GetTransparentColor() const {
  const GraphicBitmap* p = BitmapOf();
  return p ? p->aTransparentColor : GetNoTransparentColor();
}

bool Graphic::IsEqual(const Graphic& r) const {
  const uint16_t nType = GetGraphicType();
  if (nType != r.GetGraphicType() || nType == GRAPHIC_NONE || nType == GRAPHIC_DEFAULT)
    return false;
  if (nType == GRAPHIC_BITMAP) {
    // Animations are compared by identity. As copying a graphic clones its animation, an animated
    // graphic and its copy are not equal, while plain bitmaps are compared by content.
    if (pImpl->pAnimation || r.pImpl->pAnimation)
      return pImpl->pAnimation.get() == r.pImpl->pAnimation.get();
    return pImpl->aBitmap == r.pImpl->aBitmap;
  }
  // Metafiles and raw data are equal only while both graphics share one GraphicImpl; a copy that
  // has been made unique no longer matches.
  return pImpl == r.pImpl;
}

// ---- Changes ------------------------------------------------------------------------------------

void Graphic::Clear() {
  // Other holders keep their picture, as only this graphic's own data is emptied below. Without
  // memory for the clone nothing changes.
  if (!MakeUnique()) return;
  pImpl->ReleaseSwapFile();
  pImpl->bSwappedOut = 0;
  pImpl->nLinkOffset = 0;
  pImpl->aLinkName = String();
  pImpl->ClearPicture();
  pImpl->nType = GRAPHIC_NONE;
}

void Graphic::SetDefaultType() {
  Clear();
  // Clear reports no failure. A count still above 1 shows that it could not separate the data, and
  // setting the kind would then change the other holders too.
  if (pImpl && pImpl->nRefCount == 1) pImpl->nType = GRAPHIC_DEFAULT;
}

bool Graphic::StartAnimation(OutputDevice& rDevice, const Point& rPos, uint32_t nCallerValue) {
  // The order matters: MakeUnique may replace pImpl, so the animation is looked up after it.
  if (!IsDrawable() || !MakeUnique() || !pImpl->pAnimation) return false;
  return pImpl->pAnimation->Start(rDevice, rPos, nCallerValue);
}

bool Graphic::StartAnimation(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                             uint32_t nCallerValue) {
  if (!IsDrawable() || !MakeUnique() || !pImpl->pAnimation) return false;
  return pImpl->pAnimation->Start(rDevice, rPos, rSize, nCallerValue);
}

bool Graphic::StopAnimation(OutputDevice& rDevice, uint32_t nCallerValue) {
  if (!IsDrawable() || !MakeUnique() || !pImpl->pAnimation) return false;
  pImpl->pAnimation->Stop(&rDevice, nCallerValue);
  // True says that there is an animation, not that it was playing on this device.
  return true;
}

void Graphic::SetLink(const String& rFileName, uint32_t nOffset) {
  // The link belongs to the shared data, so it is separated first; otherwise every copy would get
  // the new file name.
  if (!MakeUnique()) return;
  pImpl->aLinkName = rFileName;
  pImpl->nLinkOffset = nOffset;
}

const String& Graphic::GetLinkName() const {
  // Gives the returned reference something lasting to refer to when there is no data.
  static const String aNone;
  return pImpl ? pImpl->aLinkName : aNone;
}

String Graphic::GetSwapFileName() const {
  return pImpl && pImpl->pSwapFile ? pImpl->pSwapFile->aFileName : String();
}

// ---- Drawing ------------------------------------------------------------------------------------

void Graphic::Draw(OutputDevice& rDevice, const Point& rPos) const {
  if (!IsDrawable()) return;
  switch (pImpl->nType) {
    case GRAPHIC_BITMAP:
      if (pImpl->pAnimation)
        pImpl->pAnimation->Draw(rDevice, rPos);
      else
        pImpl->aBitmap.Draw(rDevice, rPos);
      return;
    case GRAPHIC_GDIMETAFILE:
    case GRAPHIC_WINMETAFILE: {
      // The preferred size is in the metafile's own unit: it is drawn as large in the device's.
      const MapMode& rMap = pImpl->aMetaFile.GetPrefMapMode();
      DrawScaled(rDevice, rPos,
                 rDevice.LogicToLogic(pImpl->aMetaFile.GetPrefSize(), &rMap, nullptr));
      return;
    }
    // The placeholder ends up here: it has no size of its own and is drawn only by DrawScaled.
    default: return;
  }
}

void Graphic::DrawScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize) const {
  if (!IsDrawable()) return;
  switch (pImpl->nType) {
    case GRAPHIC_BITMAP:
      if (pImpl->pAnimation)
        pImpl->pAnimation->Draw(rDevice, rPos, rSize);
      else
        pImpl->aBitmap.DrawScaled(rDevice, rPos, rSize);
      return;
    case GRAPHIC_DEFAULT: DrawDefault(rDevice, nullptr, nullptr, nullptr, rPos, rSize); return;
    case GRAPHIC_GDIMETAFILE:
    case GRAPHIC_WINMETAFILE:
      // The metafile plays from its first action; a copy keeps the shared one's state alone.
      GDIMetaFile(pImpl->aMetaFile).Play(rDevice, rPos, rSize);
      return;
    default: return;
  }
}

// ---- The persistent class -----------------------------------------------------------------------

PersistentObject* Graphic::CreateInstance() {
  // The cast picks the private constructor that takes the data. If the next allocation fails, the
  // object is still returned and reads as GRAPHIC_NONE.
  Graphic* p = new (std::nothrow) Graphic(static_cast<GraphicImpl*>(nullptr));
  if (p) p->pImpl = new (std::nothrow) GraphicImpl;
  return p;
}

bool Graphic::IsA(PersistentTypeId nType) const {
  // StaticType is the address of CreateInstance, so type ids are compared as function addresses
  // before the base class is asked.
  return nType == StaticType() || PersistentObject::IsA(nType);
}

void Graphic::Load(Stream& rStream) { ReadGraphic(rStream, *this); }

void Graphic::Save(Stream& rStream) const { WriteGraphic(rStream, *this); }

void Graphic::Assign(const PersistentObject& rObject) {
  // The type test is what makes the cast valid; an object of another class leaves this graphic as
  // it was.
  if (rObject.IsA(StaticType())) *this = static_cast<const Graphic&>(rObject);
}
