// The native Windows metafile a metafile holds: deleted with its last holder.
#include "output/gdimetafile.h"
#include "output/windowsmetafile.h"
#include "win16.h"

void DeleteNativeMetaFileHandle(uint16_t hMetaFile) {
  if (hMetaFile) win16::DeleteMetaFile(hMetaFile);
}

void GDIMetaFile::ReleaseNativeMetaFile() {
  NativeMetaFileRecord* p = pNative;
  pNative = nullptr;
  // A count held at its limit keeps the record for good.
  if (!p || p->nRefCount == UINT16_MAX) return;
  if (--p->nRefCount) return;
  DeleteNativeMetaFileHandle(p->hMetaFile);
  delete p;
}
