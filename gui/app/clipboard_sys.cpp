/*
 * Moves data between the library's values and the Windows clipboard. A setter calls Open, builds a
 * global block or GDI handle and passes it to Put; Windows owns the handle once Put succeeds,
 * otherwise the setter frees it. The getters copy out of handles that stay the clipboard's. The
 * open flag, the render format and the private pointer live in GlobalData, which Open, Close and
 * HandleClipboardMessage share. A format announced without data comes back as WM_RENDERFORMAT,
 * whose handler records the wanted format and asks the listeners, so that a setter called from
 * there knows what to put.
 */
#include <cstdlib>
#include <cstring>

#include "app/clipboard.h"
#include "app/dataformattable.h"
#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "app/nativemetafile.h"
#include "app/window.h"
#include "foundation/dibconvert.h"
#include "foundation/system.h"
#include "kutils/memorystream.h"
#include "output/metafilestream.h"
#include "win16.h"

namespace {

constexpr win16::UINT kShared = win16::GMEM_MOVEABLE | win16::GMEM_DDESHARE;
constexpr uint32_t kStreamBlock = 4000;

// The clipboard counts as open while the library holds it or a render request runs; else it
// is opened now, for the rest of the message.
bool Open() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return false;
  // While a render request runs, the task that asks for the data already has the clipboard open,
  // so it must not be opened here. The flag stays as it is, and Close therefore leaves that task's
  // clipboard alone.
  if (pData->bClipboardOpen || pData->nRenderFormat) return true;
  win16::HWND hWnd = pData->pAppWindow ? pData->pAppWindow->GetWindowHandle() : 0;
  // The window passed to OpenClipboard becomes the owner at EmptyClipboard, so some real window is
  // needed even before the application window exists.
  if (!hWnd) hWnd = win16::GetDesktopWindow();
  pData->bClipboardOpen = win16::OpenClipboard(hWnd) ? 1 : 0;
  return pData->bClipboardOpen != 0;
}

uint16_t RenderFormat() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->nRenderFormat : 0;
}

// Formats whose data is a GDI object, not a global block.
bool IsObjectFormat(uint16_t nFormat) {
  // GetData and BlockSize turn these away before GlobalLock or GlobalSize, which take only memory
  // handles.
  return nFormat == win16::CF_BITMAP || nFormat == win16::CF_PALETTE ||
         nFormat == win16::CF_DSPBITMAP ||
         (nFormat >= win16::CF_GDIOBJFIRST && nFormat <= win16::CF_GDIOBJLAST);
}

bool Available(uint16_t nFormat) { return win16::IsClipboardFormatAvailable(nFormat) != 0; }

// Puts the handle under the format; false (with nothing put) for a null handle or a refusal.
bool Put(uint16_t nFormat, uint16_t hData) {
  // On false the handle still belongs to the caller, who must free it. The null test matters
  // because SetClipboardData takes a null handle as an announcement of delayed rendering.
  return hData != 0 && win16::SetClipboardData(nFormat, hData) != 0;
}

// The metafile goes first, because its handle is kept in the block; GlobalFree alone would leave
// the metafile behind.
void FreePicture(uint16_t hPicture) {
  if (const auto* p = static_cast<const win16::METAFILEPICT*>(win16::GlobalLock(hPicture))) {
    win16::DeleteMetaFile(p->hMF);
    win16::GlobalUnlock(hPicture);
  }
  win16::GlobalFree(hPicture);
}

// The library's stream of the metafile as an unlocked shared block; 0 on failure.
uint16_t MetaFileToStreamBlock(const GDIMetaFile& rMtf) {
  MemoryStream aStream(kStreamBlock, kStreamBlock);
  if (HasNativeMetaFile(rMtf)) {
    // The import gets a copy because it changes its argument and rMtf is const.
    GDIMetaFile aCopy(rMtf);
    ImportNativeMetaFile(aCopy);
    WriteMetaFile(aStream, aCopy);
  } else {
    WriteMetaFile(aStream, rMtf);
  }
  if (aStream.GetError()) return 0;
  // The block outlives aStream and belongs to the caller from here on.
  return aStream.ReleaseToGlobal(kShared);
}

bool PutStream(const GDIMetaFile& rMtf) {
  const uint16_t hStream = MetaFileToStreamBlock(rMtf);
  if (Put(GetKNMetaFileFormat(), hStream)) return true;
  if (hStream) win16::GlobalFree(hStream);
  return false;
}

bool PutPicture(const GDIMetaFile& rMtf) {
  const uint16_t hPicture = Clipboard::MetaFileToPicture(rMtf);
  if (Put(win16::CF_METAFILEPICT, hPicture)) return true;
  // The block holds a metafile handle, so a plain GlobalFree would not be enough.
  if (hPicture) FreePicture(hPicture);
  return false;
}

// The METAFILEPICT block as a metafile; false when it cannot be locked.
bool ReadPicture(uint16_t hPicture, bool bCopy, GDIMetaFile& rMtf) {
  // A block shorter than the header would be read past its end below. rMtf is assigned only after
  // every check, so a false answer leaves it unchanged.
  if (win16::GlobalSize(hPicture) < sizeof(win16::METAFILEPICT)) return false;
  const auto* p = static_cast<const win16::METAFILEPICT*>(win16::GlobalLock(hPicture));
  if (!p) return false;
  const win16::METAFILEPICT aPict = *p;
  win16::GlobalUnlock(hPicture);
  GDIMetaFile aMtf;
  // With bCopy the result gets a metafile of its own and the one in the block stays with the
  // block's owner; without it the block's own handle is attached.
  AttachNativeMetaFile(aMtf, bCopy ? win16::CopyMetaFile(aPict.hMF, nullptr) : aPict.hMF);
  // Negative extents give only a proportion in Windows; their magnitude is the size.
  aMtf.SetPrefSize(Size(std::abs(int32_t{aPict.xExt}), std::abs(int32_t{aPict.yExt})));
  aMtf.SetPrefMapMode(MapMode(GetPictureMapUnit(aPict.mm)));
  rMtf = aMtf;
  return true;
}

// Counts to the first zero but never past the block, which may be larger than its text or hold no
// zero at all. "abc" in a 32-byte block gives 3, and a longer text is cut to STRING_LEN - 1. A
// block that cannot be locked gives 0, just as an empty text does.
uint16_t TextLength(uint16_t hGlobal) {
  const auto* p = static_cast<const char*>(win16::GlobalLock(hGlobal));
  if (!p) return 0;
  const uint32_t nSize = win16::GlobalSize(hGlobal);
  const void* pZero = std::memchr(p, 0, nSize);
  const uint32_t nLen = pZero ? static_cast<uint32_t>(static_cast<const char*>(pZero) - p) : nSize;
  win16::GlobalUnlock(hGlobal);
  return static_cast<uint16_t>(nLen < STRING_LEN - 1 ? nLen : STRING_LEN - 1);
}

uint32_t BlockSize(uint16_t nFormat) {
  if (IsObjectFormat(nFormat)) return 0;
  // Asking for the handle makes Windows render a format that was only announced, so even a size
  // query can run the listeners.
  const uint16_t h = win16::GetClipboardData(nFormat);
  return h ? win16::GlobalSize(h) : 0;
}

void NotifyListeners(void (*pOperation)(ExchangeListener&)) {
  if (ExchangeListenerList* pList = GetClipboardListeners()) pList->Notify(pOperation);
}

void RenderAllFormats(uint16_t hWnd) {
  const GlobalData* pData = GetGlobalData();
  if (!pData) return;
  const bool bOpened = win16::OpenClipboard(hWnd) != 0;
  // A failed open is no obstacle when the library already holds the clipboard. The loop below
  // passes over the private format, whose placeholder block is put at once and needs no rendering.
  if (!bOpened && !pData->bClipboardOpen) return;
  // Asking for a format only announced makes Windows send WM_RENDERFORMAT for it.
  for (uint16_t n = win16::EnumClipboardFormats(0); n; n = win16::EnumClipboardFormats(n))
    if (n != pData->nPrivateFormat) (void)win16::GetClipboardData(n);
  // Closes only what this call opened; a clipboard held by the library waits for Close.
  if (bOpened && !pData->bClipboardOpen) win16::CloseClipboard();
}

}  // namespace

uint32_t Clipboard::RegisterFormat(const String& rName) {
  DataFormatTable* pTable = GetDataFormatTable();
  if (pTable)
    if (const DataFormatEntry* pEntry = pTable->FindName(rName)) return pEntry->nId;
  const uint16_t nFormat = win16::RegisterClipboardFormat(rName.GetStr());
  // The id equals the Windows number, so the result of Append can be ignored: without an entry
  // ToSystemFormat and FromSystemFormat give the number back unchanged.
  if (pTable) (void)pTable->Append(rName, rName, nFormat, nFormat);
  return nFormat;
}

String Clipboard::GetFormatName(uint32_t nId) {
  const DataFormatTable* pTable = GetDataFormatTable();
  if (pTable)
    if (const DataFormatEntry* pEntry = pTable->FindId(nId)) return pEntry->aName;
  char aName[256] = {};
  // Windows has names only for registered formats; a predefined one such as CF_TEXT gives 0 and so
  // the empty string.
  const int n = win16::GetClipboardFormatName(static_cast<uint16_t>(nId), aName, 256);
  return n > 0 ? String(aName) : String();
}

bool Clipboard::Clear() {
  if (!Open()) return false;
  const bool bDone = win16::EmptyClipboard() != 0;
  GlobalData* pData = GetGlobalData();
  // EmptyClipboard sends WM_DESTROYCLIPBOARD to the previous owner. If that was a library window
  // of this task, the handler has reset both fields already; in the other cases this is the only
  // reset.
  pData->pPrivateData = nullptr;
  pData->bPrivateData = 0;
  return bDone;
}

bool Clipboard::SetString(const String& rStr) {
  if (!Open()) return false;
  const uint16_t h = StringToGlobal(rStr);
  if (Put(win16::CF_TEXT, h)) return true;
  if (h) win16::GlobalFree(h);
  return false;
}

bool Clipboard::SetBitmap(const Bitmap& rBitmap) {
  if (!Open()) return false;
  // Outside a render request the bitmap goes out in the form it already has. During one the
  // requested format decides, since putting the other form would leave the request unanswered.
  bool bDIB = System::IsBitmapHandleDIB(rBitmap);
  const uint16_t nRender = RenderFormat();
  if (nRender == win16::CF_DIB) bDIB = true;
  if (nRender == win16::CF_BITMAP) bDIB = false;
  const uint16_t h = BitmapToGlobal(rBitmap, bDIB);
  if (Put(bDIB ? win16::CF_DIB : win16::CF_BITMAP, h)) return true;
  // A DIB is a global block and a device bitmap a GDI object, so the release has to know which one
  // it gets.
  if (h) FreeBitmapHandle(h, bDIB);
  return false;
}

bool Clipboard::SetGDIMetaFile(const GDIMetaFile& rMtf) {
  bool bPicture = true;
  // Without a render request a metafile holding a native one goes out as picture only, any other
  // as picture and stream. A request for one of the two formats puts just that one.
  bool bStream = !HasNativeMetaFile(rMtf);
  const uint16_t nRender = RenderFormat();
  if (nRender && nRender == win16::CF_METAFILEPICT) bStream = false;
  // The test of nRender keeps a stream format of 0 from matching when no request runs.
  if (nRender && nRender == GetKNMetaFileFormat()) {
    bPicture = false;
    bStream = true;
  }
  if (!Open()) return false;
  bool bDone = true;
  // The stream is still tried after the picture has failed, so a false answer can leave one of the
  // two on the clipboard.
  if (bPicture && !PutPicture(rMtf)) bDone = false;
  if (bStream && !PutStream(rMtf)) bDone = false;
  return bDone;
}

bool Clipboard::SetPrivateData(void* pPrivate) {
  if (!Open()) return false;
  GlobalData* pData = GetGlobalData();
  (void)GetDataFormatTable();
  // One byte is enough: the block only makes the format present, while the pointer itself is kept
  // in GlobalData.
  const uint16_t h = win16::GlobalAlloc(win16::GMEM_MOVEABLE, 1);
  if (!Put(pData->nPrivateFormat, h)) {
    if (h) win16::GlobalFree(h);
    return false;
  }
  // Set only after the put has succeeded, so a refusal leaves the earlier pointer and flag in
  // force.
  pData->pPrivateData = pPrivate;
  pData->bPrivateData = 1;
  return true;
}

bool Clipboard::SetData(const void* pBytes, uint32_t nLen, uint32_t nId) {
  if (!Open()) return false;
  const uint16_t h = win16::GlobalAlloc(kShared, nLen);
  if (!h) return false;
  void* p = win16::GlobalLock(h);
  if (!p) {
    win16::GlobalFree(h);
    return false;
  }
  if (nLen) std::memcpy(p, pBytes, nLen);
  win16::GlobalUnlock(h);
  if (Put(ToSystemFormat(nId), h)) return true;
  win16::GlobalFree(h);
  return false;
}

bool Clipboard::SetDelayedFormat(uint32_t nId) {
  if (!Open()) return false;
  // A null handle promises the data for later, and Windows asks the owner with WM_RENDERFORMAT.
  // The result is not tested because SetClipboardData returns null for such a promise; true means
  // only that the clipboard was open.
  if (nId == FORMAT_BITMAP) win16::SetClipboardData(win16::CF_DIB, 0);
  if (nId == FORMAT_GDIMETAFILE) win16::SetClipboardData(GetKNMetaFileFormat(), 0);
  win16::SetClipboardData(ToSystemFormat(nId), 0);
  return true;
}

String Clipboard::GetString() {
  if (!Open()) return String();
  const uint16_t h = win16::GetClipboardData(win16::CF_TEXT);
  return h ? GlobalToString(h) : String();
}

Bitmap Clipboard::GetBitmap() {
  if (!Open()) return Bitmap();
  // The DIB comes first because it carries its own colours. If it is listed but cannot be fetched,
  // the answer is an empty bitmap and the device bitmap is not tried.
  if (Available(win16::CF_DIB)) {
    const uint16_t h = win16::GetClipboardData(win16::CF_DIB);
    return h ? GlobalToBitmap(h, win16::CF_DIB, true) : Bitmap();
  }
  if (!Available(win16::CF_BITMAP)) return Bitmap();
  const uint16_t h = win16::GetClipboardData(win16::CF_BITMAP);
  if (!h) return Bitmap();
  Bitmap aBitmap = GlobalToBitmap(h, win16::CF_BITMAP, true);
  // A device bitmap means little without its palette.
  const uint16_t hPalette =
      Available(win16::CF_PALETTE) ? win16::GetClipboardData(win16::CF_PALETTE) : 0;
  if (hPalette && !aBitmap.IsEmpty()) {
    const uint16_t hDib = BitmapToDib(System::GetBitmapHandle(aBitmap), hPalette);
    // The new DIB is handed over without a copy, so it must not be freed here. If the conversion
    // fails, the bitmap stays as it was read, without the palette.
    if (hDib) System::SetBitmapHandle(aBitmap, hDib, true, false);
  }
  return aBitmap;
}

bool Clipboard::GetGDIMetaFile(GDIMetaFile& rMtf) {
  if (!Open()) return false;
  const uint16_t nStream = GetKNMetaFileFormat();
  if (nStream && Available(nStream)) {
    const uint16_t h = win16::GetClipboardData(nStream);
    const void* p = h ? win16::GlobalLock(h) : nullptr;
    // Once the stream format is present, the picture is no longer tried, even if the stream fails.
    if (!p) return false;
    MemoryStream aStream(p, win16::GlobalSize(h));
    ReadMetaFile(aStream, rMtf);
    // Unlocked only after ReadMetaFile, because the stream was set up on the locked memory.
    win16::GlobalUnlock(h);
    return aStream.GetError() == 0;
  }
  if (!Available(win16::CF_METAFILEPICT)) return false;
  const uint16_t h = win16::GetClipboardData(win16::CF_METAFILEPICT);
  return h && ReadPicture(h, true, rMtf);
}

bool Clipboard::GetData(void* pBuf, uint32_t nLen, uint32_t nId) {
  if (!Open()) return false;
  const uint16_t nFormat = ToSystemFormat(nId);
  if (IsObjectFormat(nFormat)) return false;
  const uint16_t h = win16::GetClipboardData(nFormat);
  const void* p = h ? win16::GlobalLock(h) : nullptr;
  if (!p) return false;
  const uint32_t nSize = win16::GlobalSize(h);
  // Less data than asked for is no failure: with nLen 100 and a 64-byte block, 64 bytes are
  // copied, the rest of pBuf stays untouched and the answer is true.
  if (nLen > nSize) nLen = nSize;
  if (nLen) std::memcpy(pBuf, p, nLen);
  win16::GlobalUnlock(h);
  return true;
}

uint32_t Clipboard::GetDataLength(uint32_t nId) {
  if (!Open()) return 0;
  if (nId == FORMAT_STRING) {
    const uint16_t h = win16::GetClipboardData(win16::CF_TEXT);
    // "abc" gives 4 and an empty text 1, so 0 means that there is no text. Widening before the
    // addition keeps the sum from wrapping at 16 bits.
    return h ? uint32_t{TextLength(h)} + 1 : 0;
  }
  if (nId == FORMAT_BITMAP && !Available(win16::CF_DIB)) {
    const uint16_t h = Available(win16::CF_BITMAP) ? win16::GetClipboardData(win16::CF_BITMAP) : 0;
    const uint16_t hDib = h ? BitmapToDib(h, 0) : 0;
    if (!hDib) return 0;
    const uint32_t nSize = win16::GlobalSize(hDib);
    // Only the converted DIB is freed; h still belongs to the clipboard.
    win16::GlobalFree(hDib);
    return nSize;
  }
  return BlockSize(nId == FORMAT_BITMAP ? win16::CF_DIB : ToSystemFormat(nId));
}

uint16_t Clipboard::GetFormatCount() {
  const int nCount = win16::CountClipboardFormats();
  if (nCount <= 0) return 0;
  // With CF_TEXT, CF_BITMAP and CF_DIB present the answer is 2. GetFormat must merge the bitmap
  // formats in the same way, or its positions would not match this count.
  const bool bBoth = Available(win16::CF_BITMAP) && Available(win16::CF_DIB);
  return static_cast<uint16_t>(bBoth ? nCount - 1 : nCount);
}

uint32_t Clipboard::GetFormat(uint16_t nPos) {
  // Counting works on a closed clipboard, but enumerating needs it open.
  if (nPos >= GetFormatCount() || !Open()) return 0;
  bool bBitmapCounted = false;
  uint16_t nAt = 0;
  for (uint16_t n = win16::EnumClipboardFormats(0); n; n = win16::EnumClipboardFormats(n)) {
    if (n == win16::CF_BITMAP || n == win16::CF_DIB) {
      // The second bitmap format does not advance nAt: for CF_DIB, CF_TEXT, CF_BITMAP position 0
      // is the bitmap, 1 the text, and 2 is already refused above.
      if (bBitmapCounted) continue;
      bBitmapCounted = true;
    }
    if (nAt++ == nPos) return FromSystemFormat(n);
  }
  return 0;
}

bool Clipboard::HasFormat(uint32_t nId) {
  if (nId == FORMAT_BITMAP) return Available(win16::CF_BITMAP) || Available(win16::CF_DIB);
  if (nId == FORMAT_PRIVATE) {
    const GlobalData* pData = GetGlobalData();
    // The task's own flag decides, not the clipboard's list, because the pointer means something
    // only to the task that set it.
    return pData && pData->bPrivateData;
  }
  return Available(ToSystemFormat(nId));
}

uint16_t Clipboard::StringToGlobal(const String& rStr) {
  const uint32_t nLen = rStr.Len();
  const uint16_t h = win16::GlobalAlloc(kShared, nLen + 1);
  if (!h) return 0;
  auto* p = static_cast<char*>(win16::GlobalLock(h));
  if (!p) {
    win16::GlobalFree(h);
    return 0;
  }
  // The extra byte is the closing zero that CF_TEXT requires and Len does not count.
  std::memcpy(p, rStr.GetStr(), nLen + 1);
  win16::GlobalUnlock(h);
  return h;
}

String Clipboard::GlobalToString(uint16_t hGlobal) {
  const uint16_t nLen = TextLength(hGlobal);
  const auto* p = static_cast<const char*>(win16::GlobalLock(hGlobal));
  if (!p) return String();
  // The length is passed explicitly, so a block without a zero is not read past its end.
  String aText(p, nLen);
  win16::GlobalUnlock(hGlobal);
  return aText;
}

uint16_t Clipboard::BitmapToGlobal(const Bitmap& rBitmap, bool bDIB) {
  return System::GetBitmapHandleCopy(rBitmap, bDIB);
}

Bitmap Clipboard::GlobalToBitmap(uint16_t hGlobal, uint16_t nSysFormat, bool bCopy) {
  Bitmap aBitmap;
  // Any format other than CF_DIB is treated as a device bitmap.
  System::SetBitmapHandle(aBitmap, hGlobal, nSysFormat == win16::CF_DIB, bCopy);
  return aBitmap;
}

uint16_t Clipboard::MetaFileToPicture(const GDIMetaFile& rMtf) {
  const PictureExtent aExtent = GetPictureExtent(rMtf);
  win16::HMETAFILE hMF = 0;
  // A native metafile is exported unscaled whatever the factor.
  if (HasNativeMetaFile(rMtf) || aExtent.nFactor == 1) {
    hMF = ExportNativeMetaFile(rMtf);
  } else {
    GDIMetaFile aCopy(rMtf);
    MapMode aMap = aCopy.GetPrefMapMode();
    // With nFactor 4 a scale of 1/1 becomes 1/4, in step with the reduced extent that goes into
    // the header.
    const Fraction aShrink(1, aExtent.nFactor);
    aMap.SetScaleX(aMap.GetScaleX() * aShrink);
    aMap.SetScaleY(aMap.GetScaleY() * aShrink);
    aCopy.SetPrefMapMode(aMap);
    hMF = ExportNativeMetaFile(aCopy);
  }
  if (!hMF) return 0;
  const uint16_t h = win16::GlobalAlloc(kShared, sizeof(win16::METAFILEPICT));
  auto* p = h ? static_cast<win16::METAFILEPICT*>(win16::GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) win16::GlobalFree(h);
    // No header holds hMF yet, so it has to be deleted separately.
    win16::DeleteMetaFile(hMF);
    return 0;
  }
  // MM_ANISOTROPIC lets the receiver stretch the picture to any rectangle, with the extents as its
  // suggested size in 1/100 mm. The casts lose nothing, because GetPictureExtent keeps both within
  // 16 bits.
  p->mm = win16::MM_ANISOTROPIC;
  p->xExt = static_cast<win16::INT>(aExtent.aSize.Width());
  p->yExt = static_cast<win16::INT>(aExtent.aSize.Height());
  p->hMF = hMF;
  win16::GlobalUnlock(h);
  return h;
}

// A failed read is not reported; the result is then an empty metafile.
GDIMetaFile Clipboard::PictureToMetaFile(uint16_t hPicture, bool bCopy) {
  GDIMetaFile aMtf;
  (void)ReadPicture(hPicture, bCopy, aMtf);
  return aMtf;
}

void Clipboard::HandleClipboardMessage(uint16_t hWnd, uint16_t nMsg, uint16_t wParam) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  switch (nMsg) {
    case win16::WM_DESTROYCLIPBOARD:
      if (pData->bPrivateData) {
        pData->bPrivateData = 0;
        pData->pPrivateData = nullptr;
      }
      // The cast relies on the clipboard's list holding only ClipboardListener objects.
      NotifyListeners(
          [](ExchangeListener& r) { static_cast<ClipboardListener&>(r).ClipboardDestroyed(); });
      break;
    case win16::WM_RENDERFORMAT: {
      // Kept so that a request arriving inside another one gives the outer request its format
      // back.
      const uint16_t nOuter = pData->nRenderFormat;
      // From here Open succeeds without opening anything, and the setters choose the form asked
      // for.
      pData->nRenderFormat = wParam;
      NotifyListeners([](ExchangeListener& r) { (void)r.DataRequested(); });
      // Fetched again because the listeners ran in between and the global data may be gone.
      if ((pData = GetGlobalData())) pData->nRenderFormat = nOuter;
      break;
    }
    case win16::WM_RENDERALLFORMATS: RenderAllFormats(hWnd); break;
    default: break;
  }
}

void Clipboard::Close() {
  GlobalData* pData = GetGlobalData();
  // The flag makes a repeated call harmless and keeps the library from closing a clipboard it did
  // not open.
  if (!pData || !pData->bClipboardOpen) return;
  win16::CloseClipboard();
  pData->bClipboardOpen = 0;
}
