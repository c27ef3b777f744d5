#include "output/metametafileaction.h"

#include <new>

#include "output/metascaler.h"

MetaMetaFileAction::MetaMetaFileAction(const GDIMetaFile& rMtf)
    : MetaAction(kType), mpMtf(new (std::nothrow) GDIMetaFile(rMtf)) {}

MetaMetaFileAction::MetaMetaFileAction(const GDIMetaFile& rMtf, const Point& rPos,
                                       const Size& rSize)
    : MetaAction(kType),
      mpMtf(new (std::nothrow) GDIMetaFile(rMtf)),
      maPoint(rPos),
      maSize(rSize) {}

MetaMetaFileAction::MetaMetaFileAction(const MetaMetaFileAction& r)
    : MetaAction(r),
      mpMtf(r.mpMtf ? new (std::nothrow) GDIMetaFile(*r.mpMtf) : nullptr),
      maPoint(r.maPoint),
      maSize(r.maSize) {}

MetaMetaFileAction::~MetaMetaFileAction() = default;

MetaMetaFileAction* MetaMetaFileAction::Clone(const MetaMetaFileAction& r) {
  MetaMetaFileAction* p = new (std::nothrow) MetaMetaFileAction(r);
  if (p && r.mpMtf && !p->mpMtf) {
    delete p;
    return nullptr;
  }
  return p;
}

void MetaMetaFileAction::Execute(OutputDevice& rDevice) {
  if (!mpMtf) return;
  if (maSize.Width() != 0 && maSize.Height() != 0)
    mpMtf->Play(rDevice, maPoint, maSize);
  else
    mpMtf->Play(rDevice);
}

void MetaMetaFileAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }

void MetaMetaFileAction::Scale(const MetaScaler& s) {
  s.Apply(maPoint);
  s.Apply(maSize);
}
