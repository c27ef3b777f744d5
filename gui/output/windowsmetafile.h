// Native Windows metafiles and the library's metafiles: playing a native metafile onto a
// device, turning one into actions (import) and actions into one (export), the native
// metafile that a GDIMetaFile holds in place of actions, and the placeable file form in which
// such a metafile is stored in a stream. Handles are the platform's 16-bit HMETAFILE values.
#pragma once

#include <cstdint>

#include "foundation/mapmode.h"
#include "kutils/point.h"
#include "kutils/size.h"

class GDIMetaFile;
class OutputDevice;
class Stream;

// The Windows mapping modes, which choose the unit of an import or export: MM_TEXT pixels,
// MM_LOMETRIC 1/10 mm, MM_LOENGLISH 1/100 inch, MM_HIENGLISH 1/1000 inch, MM_TWIPS twips, the
// others 1/100 mm. The library itself always passes MM_ANISOTROPIC.
enum WindowsMapMode : int16_t {
  WMF_MM_TEXT = 1,
  WMF_MM_LOMETRIC = 2,
  WMF_MM_HIMETRIC = 3,
  WMF_MM_LOENGLISH = 4,
  WMF_MM_HIENGLISH = 5,
  WMF_MM_TWIPS = 6,
  WMF_MM_ISOTROPIC = 7,
  WMF_MM_ANISOTROPIC = 8,
};

MapUnit MapUnitOfWindowsMapMode(int16_t nMapMode);

// The key that opens a placeable metafile, and its header's size in bytes.
constexpr uint32_t PLACEABLE_WMF_KEY = 0x9AC6CDD7;
constexpr uint32_t PLACEABLE_WMF_HEADER_LEN = 22;

// Plays the metafile's native metafile into the rectangle (the device's logical units); a
// negative width or height mirrors it. False without a native metafile or a device context.
bool PlayNativeMetaFile(const GDIMetaFile& rMtf, OutputDevice& rDevice, const Point& rPos,
                        const Size& rSize);
// Appends the native metafile's drawing to the target as actions, which then has the size as
// its preferred size, in the unit that the mapping mode chooses.
void ImportWindowsMetaFile(uint16_t hMetaFile, const Size& rSize, int16_t nMapMode,
                           GDIMetaFile& rTarget);
// A new memory metafile of the actions in the unit that the mapping mode chooses; 0 when it
// cannot be made. The caller owns it.
uint16_t ExportWindowsMetaFile(const GDIMetaFile& rMtf, int16_t nMapMode);
void DeleteNativeMetaFileHandle(uint16_t hMetaFile);

// The native metafile held in place of actions: 0 for none.
uint16_t GetMetaFileHandle(const GDIMetaFile& rMtf);
// The metafile loses its actions and holds the handle, which it deletes at the last release.
void SetMetaFileHandle(GDIMetaFile& rMtf, uint16_t hMetaFile);
bool HasMetaFileHandle(const GDIMetaFile& rMtf);
// The native metafile becomes actions in 1/100 mm and is given up; nothing without one.
void ImportMetaFileHandle(GDIMetaFile& rMtf);

// The native metafile as a placeable file; false without one (nothing is written then).
bool WriteWindowsMetaFile(const GDIMetaFile& rMtf, Stream& rStream);
// A placeable file into a metafile that then holds it as its native metafile. On failure the
// metafile is as it was, the stream is back where the header began and has an error (525 for
// bytes that are no placeable metafile, 2321 when the memory cannot be had) unless it had one.
bool ReadWindowsMetaFile(GDIMetaFile& rMtf, Stream& rStream);
