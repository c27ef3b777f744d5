// The clipboard, by the library's data format ids (dataformattable.h): texts, bitmaps,
// metafiles, the task's private data and raw blocks, put and read through the Windows
// clipboard, with delayed rendering through ClipboardListener (exchangelistener.h).
//
// The library opens the clipboard on first use within a message, with the application
// window (the desktop while there is none), and keeps it open until the message has been
// handled: the deferred releases after every handled message call Close. While a render
// request runs (IsRendering) the setters put their data without opening the clipboard, and
// the message loop takes no message.
//
// The window procedures of library windows route three messages here:
//   case WM_RENDERFORMAT: case WM_RENDERALLFORMATS: case WM_DESTROYCLIPBOARD:
//     Clipboard::HandleClipboardMessage(hWnd, nMsg, wParam);
// The clipboard is owned by the window that opened it for Clear, so the application window
// (GlobalData::pAppWindow) receives them.
#pragma once

#include <cstdint>

#include "foundation/bitmap.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"

class Clipboard {
 public:
  Clipboard() = delete;

  // The format table. RegisterFormat answers the id of a name, registering it with Windows
  // and appending it the first time (exact comparison of names); 0 when Windows refuses it.
  static uint32_t RegisterFormat(const String& rName);
  // The table's name of the id, else the name Windows knows for the number, else "".
  static String GetFormatName(uint32_t nId);
  static uint16_t ToSystemFormat(uint32_t nId);
  static uint32_t FromSystemFormat(uint16_t nSysFormat);

  // Writing; each answers whether the data went on the clipboard.
  static bool Clear();
  static bool SetString(const String& rStr);
  static bool SetBitmap(const Bitmap& rBitmap);
  static bool SetGDIMetaFile(const GDIMetaFile& rMtf);
  // A placeholder under the private format; the pointer stays with the task until the next
  // Clear or until the clipboard's contents go. The library never follows it.
  static bool SetPrivateData(void* pData);
  static bool SetData(const void* pData, uint32_t nLen, uint32_t nId);
  // Announces the format for delayed rendering (a bitmap also as DIB, a metafile also as the
  // library's stream).
  static bool SetDelayedFormat(uint32_t nId);

  // Reading; the empty value when there is nothing.
  static String GetString();
  static Bitmap GetBitmap();
  // Fills the metafile from the library's stream, else from the Windows picture; false when
  // neither is there or the data cannot be read (the metafile stays as it was).
  static bool GetGDIMetaFile(GDIMetaFile& rMtf);
  static void* GetPrivateData();
  // Copies at most nLen bytes and never more than the data holds.
  static bool GetData(void* pBuf, uint32_t nLen, uint32_t nId);
  // Text: with its zero. A bitmap held only as a device bitmap: the size of its DIB.
  static uint32_t GetDataLength(uint32_t nId);
  // Windows' count, the two bitmap formats counting as one; the ids by position.
  static uint16_t GetFormatCount();
  static uint32_t GetFormat(uint16_t nPos);
  static bool HasFormat(uint32_t nId);
  // The id that the running render request asks for; a listener's DataRequested reads it.
  static uint32_t GetRenderFormat();

  // Conversions to and from global blocks, shared with drag and drop and OLE 2.
  [[nodiscard]] static uint16_t StringToGlobal(const String& rStr);
  // The text up to the first zero within the block's size; the block stays its owner's.
  static String GlobalToString(uint16_t hGlobal);
  [[nodiscard]] static uint16_t BitmapToGlobal(const Bitmap& rBitmap, bool bDIB);
  static Bitmap GlobalToBitmap(uint16_t hGlobal, uint16_t nSysFormat, bool bCopy);
  // A METAFILEPICT block (1/100 mm extents within 16 bits) with its Windows metafile; 0 on
  // failure.
  [[nodiscard]] static uint16_t MetaFileToPicture(const GDIMetaFile& rMtf);
  static GDIMetaFile PictureToMetaFile(uint16_t hPicture, bool bCopy);

  // WM_RENDERFORMAT, WM_RENDERALLFORMATS and WM_DESTROYCLIPBOARD of a library window.
  static void HandleClipboardMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam);
  // The deferred release: closes the clipboard when the library holds it open.
  static void Close();
  // A render request runs: the message loop's single-message steps return at once.
  static bool IsRendering();
};

// What MetaFileToPicture gives as the picture's size: the preferred size on the screen in
// 1/100 mm, the pixel size halved (and the factor doubled) until that fits 16 bits.
struct PictureExtent {
  Size aSize;
  int32_t nFactor;
};
PictureExtent GetPictureExtent(const GDIMetaFile& rMtf);
// The map unit of a METAFILEPICT's map mode; 1/100 mm for a mode without one.
MapUnit GetPictureMapUnit(int16_t nMapMode);
