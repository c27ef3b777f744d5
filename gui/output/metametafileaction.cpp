/*
 * Wraps a copied metafile as a single action: playing hands the copy to the device, while moving
 * and scaling change only the position and size kept beside it.
 */
#include "output/metametafileaction.h"

#include <new>

#include "output/metascaler.h"

MetaMetaFileAction::MetaMetaFileAction(const GDIMetaFile& rMtf)
    : MetaAction(kType), pMtf(new (std::nothrow) GDIMetaFile(rMtf)) {}

MetaMetaFileAction::MetaMetaFileAction(const GDIMetaFile& rMtf, const Point& rPos,
                                       const Size& rSize)
    : MetaAction(kType), pMtf(new (std::nothrow) GDIMetaFile(rMtf)), aPoint(rPos), aSize(rSize) {}

MetaMetaFileAction::MetaMetaFileAction(const MetaMetaFileAction& r)
    : MetaAction(r),
      pMtf(r.pMtf ? new (std::nothrow) GDIMetaFile(*r.pMtf) : nullptr),
      aPoint(r.aPoint),
      aSize(r.aSize) {}

MetaMetaFileAction::~MetaMetaFileAction() = default;

MetaMetaFileAction* MetaMetaFileAction::Clone(const MetaMetaFileAction& r) {
  MetaMetaFileAction* p = new (std::nothrow) MetaMetaFileAction(r);
  // The copy constructor cannot report that the nested metafile found no memory. A source that has
  // one and a copy that lacks it show the failure, and the half-made copy is dropped.
  if (p && r.pMtf && !p->pMtf) {
    delete p;
    return nullptr;
  }
  return p;
}

void MetaMetaFileAction::Execute(OutputDevice& rDevice) {
  if (!pMtf) return;
  if (aSize.Width() != 0 && aSize.Height() != 0)
    pMtf->Play(rDevice, aPoint, aSize);
  else
    pMtf->Play(rDevice);
}

void MetaMetaFileAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }

void MetaMetaFileAction::Scale(const MetaScaler& s) {
  // The actions inside are shared with other copies, so only the placement is scaled.
  s.Apply(aPoint);
  s.Apply(aSize);
}
