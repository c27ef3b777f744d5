#include "app/nativemetafile.h"

#include "output/gdimetafile.h"
#include "win16.h"

// To be replaced by the output layer's metafile handle, export and import once they are in.

bool HasNativeMetaFile(const GDIMetaFile&) { return false; }

uint16_t ExportNativeMetaFile(const GDIMetaFile&) { return 0; }

void AttachNativeMetaFile(GDIMetaFile&, uint16_t hMF) { win16::DeleteMetaFile(hMF); }

void ImportNativeMetaFile(GDIMetaFile&) {}
