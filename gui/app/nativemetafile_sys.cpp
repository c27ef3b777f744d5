/*
 * Gives the GDIMetaFile functions one plain interface over the metafile handle functions; export
 * prefers the native handle when there is one, while attach and import change the given metafile.
 */
#include "app/nativemetafile.h"

#include "output/gdimetafile.h"
#include "output/windowsmetafile.h"
#include "win16.h"

bool HasNativeMetaFile(const GDIMetaFile& rMtf) { return HasMetaFileHandle(rMtf); }

uint16_t ExportNativeMetaFile(const GDIMetaFile& rMtf) {
  // The caller gets a copy, so the handle inside rMtf stays with it.
  if (HasMetaFileHandle(rMtf)) return win16::CopyMetaFile(GetMetaFileHandle(rMtf), nullptr);
  return ExportWindowsMetaFile(rMtf, win16::MM_ANISOTROPIC);
}

void AttachNativeMetaFile(GDIMetaFile& rMtf, uint16_t hMF) { SetMetaFileHandle(rMtf, hMF); }

void ImportNativeMetaFile(GDIMetaFile& rMtf) { ImportMetaFileHandle(rMtf); }
