// The native Windows metafile of a GDIMetaFile, as the clipboard and the system functions use
// it, over the output layer's metafile handle, export and import.
#pragma once

#include <cstdint>

class GDIMetaFile;

bool HasNativeMetaFile(const GDIMetaFile& rMtf);
// A new Windows metafile: a copy of the metafile's native one, else its actions exported; 0
// on failure.
[[nodiscard]] uint16_t ExportNativeMetaFile(const GDIMetaFile& rMtf);
// The metafile takes over the Windows metafile.
void AttachNativeMetaFile(GDIMetaFile& rMtf, uint16_t hMF);
// The native metafile turned into actions (the native one goes).
void ImportNativeMetaFile(GDIMetaFile& rMtf);
