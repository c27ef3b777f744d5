// GDI metafiles: metafile DCs that record drawing calls in the Windows 3.x metafile format,
// metafile handles in memory and on disk, and playback.
//
// A metafile handle is a global memory handle. For a memory metafile its block holds the
// metafile's bytes; GetMetaFileBits hands the block itself back to the caller and
// SetMetaFileBits turns it into a metafile again under the same handle.
#pragma once

#include "win16/types.h"

namespace win16 {

// The structures keep their exact byte layout: they are read from files and memory blocks.
#pragma pack(push, 1)
struct METAHEADER {
  WORD mtType = 0;        // 1 memory, 2 disk
  WORD mtHeaderSize = 0;  // in words: 9
  WORD mtVersion = 0;     // 0x300
  DWORD mtSize = 0;       // the whole metafile in words
  WORD mtNoObjects = 0;   // the size of the object table its playback needs
  DWORD mtMaxRecord = 0;  // the largest record in words
  WORD mtNoParameters = 0;
};
// A record: its size in words (these three fields included), the function, the parameters.
struct METARECORD {
  DWORD rdSize = 0;
  WORD rdFunction = 0;
  WORD rdParm[1] = {};
};
#pragma pack(pop)
static_assert(sizeof(METAHEADER) == 18 && sizeof(METARECORD) == 8);

// The objects that playback created, by slot; the array has as many slots as the header says.
struct HANDLETABLE {
  HGDIOBJ objectHandle[1];
};

// Answers 0 to stop the enumeration.
using MFENUMPROC = INT (*)(HDC, HANDLETABLE*, METARECORD*, INT nObj, LPARAM);

constexpr WORD MEMORYMETAFILE = 1;
constexpr WORD DISKMETAFILE = 2;

// Record functions: the low byte numbers the function, the high byte is the usual parameter
// count.
constexpr WORD META_EOF = 0x0000;
constexpr WORD META_SETBKCOLOR = 0x0201;
constexpr WORD META_SETBKMODE = 0x0102;
constexpr WORD META_SETMAPMODE = 0x0103;
constexpr WORD META_SETROP2 = 0x0104;
constexpr WORD META_SETRELABS = 0x0105;
constexpr WORD META_SETPOLYFILLMODE = 0x0106;
constexpr WORD META_SETSTRETCHBLTMODE = 0x0107;
constexpr WORD META_SETTEXTCHAREXTRA = 0x0108;
constexpr WORD META_SETTEXTCOLOR = 0x0209;
constexpr WORD META_SETTEXTJUSTIFICATION = 0x020A;
constexpr WORD META_SETWINDOWORG = 0x020B;
constexpr WORD META_SETWINDOWEXT = 0x020C;
constexpr WORD META_SETVIEWPORTORG = 0x020D;
constexpr WORD META_SETVIEWPORTEXT = 0x020E;
constexpr WORD META_OFFSETWINDOWORG = 0x020F;
constexpr WORD META_SCALEWINDOWEXT = 0x0410;
constexpr WORD META_OFFSETVIEWPORTORG = 0x0211;
constexpr WORD META_SCALEVIEWPORTEXT = 0x0412;
constexpr WORD META_LINETO = 0x0213;
constexpr WORD META_MOVETO = 0x0214;
constexpr WORD META_EXCLUDECLIPRECT = 0x0415;
constexpr WORD META_INTERSECTCLIPRECT = 0x0416;
constexpr WORD META_ARC = 0x0817;
constexpr WORD META_ELLIPSE = 0x0418;
constexpr WORD META_FLOODFILL = 0x0419;
constexpr WORD META_PIE = 0x081A;
constexpr WORD META_RECTANGLE = 0x041B;
constexpr WORD META_ROUNDRECT = 0x061C;
constexpr WORD META_PATBLT = 0x061D;
constexpr WORD META_SAVEDC = 0x001E;
constexpr WORD META_SETPIXEL = 0x041F;
constexpr WORD META_OFFSETCLIPRGN = 0x0220;
constexpr WORD META_TEXTOUT = 0x0521;
constexpr WORD META_BITBLT = 0x0922;
constexpr WORD META_STRETCHBLT = 0x0B23;
constexpr WORD META_POLYGON = 0x0324;
constexpr WORD META_POLYLINE = 0x0325;
constexpr WORD META_ESCAPE = 0x0626;
constexpr WORD META_RESTOREDC = 0x0127;
constexpr WORD META_FILLREGION = 0x0228;
constexpr WORD META_FRAMEREGION = 0x0429;
constexpr WORD META_INVERTREGION = 0x012A;
constexpr WORD META_PAINTREGION = 0x012B;
constexpr WORD META_SELECTCLIPREGION = 0x012C;
constexpr WORD META_SELECTOBJECT = 0x012D;
constexpr WORD META_SETTEXTALIGN = 0x012E;
constexpr WORD META_CHORD = 0x0830;
constexpr WORD META_SETMAPPERFLAGS = 0x0231;
constexpr WORD META_EXTTEXTOUT = 0x0A32;
constexpr WORD META_SETDIBTODEV = 0x0D33;
constexpr WORD META_SELECTPALETTE = 0x0234;
constexpr WORD META_REALIZEPALETTE = 0x0035;
constexpr WORD META_ANIMATEPALETTE = 0x0436;
constexpr WORD META_SETPALENTRIES = 0x0037;
constexpr WORD META_POLYPOLYGON = 0x0538;
constexpr WORD META_RESIZEPALETTE = 0x0139;
constexpr WORD META_DIBBITBLT = 0x0940;
constexpr WORD META_DIBSTRETCHBLT = 0x0B41;
constexpr WORD META_DIBCREATEPATTERNBRUSH = 0x0142;
constexpr WORD META_STRETCHDIB = 0x0F43;
constexpr WORD META_EXTFLOODFILL = 0x0548;
constexpr WORD META_DELETEOBJECT = 0x01F0;
constexpr WORD META_CREATEPALETTE = 0x00F7;
constexpr WORD META_CREATEPATTERNBRUSH = 0x01F9;
constexpr WORD META_CREATEPENINDIRECT = 0x02FA;
constexpr WORD META_CREATEFONTINDIRECT = 0x02FB;
constexpr WORD META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr WORD META_CREATEBITMAPINDIRECT = 0x02FD;
constexpr WORD META_CREATEBITMAP = 0x06FE;
constexpr WORD META_CREATEREGION = 0x06FF;

// A null file name records into memory; otherwise the file (a DOS path) is created at once
// and written when the metafile is closed.
HDC CreateMetaFile(LPCSTR lpszFile);
// Ends the recording and deletes the DC; 0 when the metafile could not be stored.
HMETAFILE CloseMetaFile(HDC hdc);
// Frees the handle; a disk metafile's file stays.
BOOL DeleteMetaFile(HMETAFILE hmf);
// A copy in the file named (a disk metafile), or in memory for a null name.
HMETAFILE CopyMetaFile(HMETAFILE hmf, LPCSTR lpszFile);
// A disk metafile: the file must hold a whole metafile.
HMETAFILE GetMetaFile(LPCSTR lpszFile);
// The metafile's bytes in the block of the handle itself; the handle is no metafile after it.
HGLOBAL GetMetaFileBits(HMETAFILE hmf);
// The block's bytes become a memory metafile under the block's handle; 0 when they do not
// hold a whole metafile.
HMETAFILE SetMetaFileBits(HGLOBAL hmf);
BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf);
// Calls the procedure for each record in order; the objects that PlayMetaFileRecord created
// are deleted when the enumeration ends. FALSE when the procedure stopped it early.
BOOL EnumMetaFile(HDC hdc, HMETAFILE hmf, MFENUMPROC lpMFFunc, LPARAM lParam);
// Plays one record; objects it creates go into the lowest free slot of the table.
void PlayMetaFileRecord(HDC hdc, HANDLETABLE* lpHandletable, METARECORD* lpMetaRecord,
                        UINT nHandles);

}  // namespace win16
