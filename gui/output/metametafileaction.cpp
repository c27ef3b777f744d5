#include "output/metametafileaction.h"

#include <new>

MetaMetaFileAction::MetaMetaFileAction(const GDIMetaFile& rMtf)
    : MetaAction(META_METAFILE_ACTION), mpMtf(new (std::nothrow) GDIMetaFile(rMtf)) {}

MetaMetaFileAction::MetaMetaFileAction(const GDIMetaFile& rMtf, const Point& rPos,
                                       const Size& rSize)
    : MetaAction(META_METAFILE_ACTION),
      mpMtf(new (std::nothrow) GDIMetaFile(rMtf)),
      maPoint(rPos),
      maSize(rSize) {}

MetaMetaFileAction::MetaMetaFileAction(const MetaMetaFileAction& r)
    : MetaAction(r),
      mpMtf(r.mpMtf ? new (std::nothrow) GDIMetaFile(*r.mpMtf) : nullptr),
      maPoint(r.maPoint),
      maSize(r.maSize) {}

MetaMetaFileAction::~MetaMetaFileAction() { delete mpMtf; }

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
