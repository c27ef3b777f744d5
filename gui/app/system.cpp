// The operations of System that belong to the application layer (foundation/system.h).
#include "foundation/system.h"

#include <new>

#include "app/clipboard.h"
#include "app/globaldata.h"
#include "app/menu.h"
#include "app/pointer.h"
#include "app/systemwindow.h"
#include "app/window.h"
#include "foundation/font.h"
#include "foundation/fontcache.h"
#include "foundation/winversion.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "kutils/taskdata.h"
#include "output/outputdevice.h"
#include "output/printerqueues.h"
#include "output/virtualdevice.h"

namespace {

// Font families, character sets, pitches and the normal weight of the standard fonts.
constexpr uint16_t kFamilyModern = 2;
constexpr uint16_t kFamilyRoman = 3;
constexpr uint16_t kFamilySwiss = 5;
constexpr uint16_t kCharSetAnsi = 1;
constexpr uint16_t kCharSetSymbol = 10;
constexpr uint16_t kPitchFixed = 1;
constexpr uint16_t kPitchVariable = 2;
constexpr uint16_t kWeightNormal = 5;

struct StandardFont {
  const char* pName;
  uint16_t nFamily;
  uint16_t nCharSet;
  uint16_t nPitch;
};
// The order is part of the interface: GetStandardFont takes the kind minus kFirstNamedFont as the
// index, so a new font belongs at the end.
constexpr StandardFont kStandardFonts[] = {
    {"Arial", kFamilySwiss, kCharSetAnsi, kPitchVariable},
    {"Times New Roman", kFamilyRoman, kCharSetAnsi, kPitchVariable},
    {"Courier New", kFamilyModern, kCharSetAnsi, kPitchFixed},
    {"Symbol", kFamilyRoman, kCharSetSymbol, kPitchVariable},
};
constexpr uint16_t kFirstNamedFont = 2;

}  // namespace

uint16_t System::GetWindowsVersion() { return GetWinVersion(); }

// The printing layer keeps the one list of queues; these read it.
uint16_t System::GetPrinterQueueCount() { return ::GetPrinterQueueCount(); }

// The leading :: selects the free function; without it the member would call itself.
String System::GetPrinterQueueName(uint16_t n) { return ::GetPrinterQueueName(n); }

String System::GetDefaultPrinter() { return ::GetDefaultPrinter(); }

bool System::HasMouse() { return GetMouseButtonCount() != 0; }

// Kinds 0 and 1 are the system and dialog fonts of the font cache, and 2 to 5 index the table: 4
// gives entry 2, Courier New. Any other kind yields a default Font, as do 0 and 1 while there is
// no cache, since they then fail the range test.
Font System::GetStandardFont(uint16_t nKind) {
  const FoundationData* pData = GetFoundationData();
  const FontCache* pCache = pData ? pData->pFontCache.get() : nullptr;
  if (nKind == 0 && pCache) return pCache->GetSystemFont();
  if (nKind == 1 && pCache) return pCache->GetDialogFont();
  if (nKind < kFirstNamedFont || nKind >= kFirstNamedFont + std::size(kStandardFonts))
    return Font();
  const StandardFont& r = kStandardFonts[nKind - kFirstNamedFont];
  Font aFont(r.pName, Size(0, 12));
  aFont.SetFamily(r.nFamily);
  aFont.SetCharSet(r.nCharSet);
  aFont.SetPitch(r.nPitch);
  aFont.SetWeight(kWeightNormal);
  return aFont;
}

uint16_t System::GetDeviceHandle(OutputDevice& rDevice) {
  // A DC is acquired only if the device has none yet; 0 means that this failed.
  return rDevice.HasDC() || rDevice.AcquireDC() ? rDevice.GetDC() : 0;
}

void System::SetDeviceStretchMode(OutputDevice& rDevice, uint16_t nMode) {
  rDevice.nMonoStretchMode = nMode;
}

uint16_t System::GetDeviceStretchMode(const OutputDevice& rDevice) {
  return rDevice.nMonoStretchMode;
}

VirtualDevice* System::CreateVirtualDeviceOnHandle(uint16_t hDC) {
  OutputData* pData = GetOutputData();
  if (!pData) return nullptr;
  // The next virtual device to take a DC takes the one in the hand-over slot: this one, now.
  pData->hHandOverDC = hDC;
  VirtualDevice* pDevice = new (std::nothrow) VirtualDevice;
  // The DC is taken here rather than at first use, because the slot holds the handle only until
  // the next line. The device is returned even if this fails.
  if (pDevice) (void)pDevice->AcquireDC();
  // Emptied even when the allocation failed; otherwise a later, unrelated virtual device would
  // take this handle.
  pData->hHandOverDC = 0;
  return pDevice;
}

uint16_t System::GetPointerHandle(const Pointer& rPointer) { return rPointer.GetHandle(); }

void System::SetPointerHandle(Pointer& rPointer, uint16_t hCursor, bool bOwned) {
  rPointer = PointerFromHandle(hCursor, bOwned);
}

uint16_t System::MetaFileToPicture(const GDIMetaFile& rMtf) {
  return Clipboard::MetaFileToPicture(rMtf);
}

GDIMetaFile System::PictureToMetaFile(uint16_t hPicture, bool bCopy) {
  return Clipboard::PictureToMetaFile(hPicture, bCopy);
}

uint16_t System::ToSystemClipboardFormat(uint32_t nId) { return Clipboard::ToSystemFormat(nId); }

uint32_t System::FromSystemClipboardFormat(uint16_t nSysFormat) {
  return Clipboard::FromSystemFormat(nSysFormat);
}

uint16_t System::GetInstance() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->aFoundation.hInstance : 0;
}

uint16_t System::GetPrevInstance() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->hPrevInstance : 0;
}

void System::SetOptions(uint16_t nOptions) {
  if (GlobalData* pData = GetGlobalData()) pData->nOptions = nOptions;
}

uint16_t System::GetOptions() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->nOptions : 0;
}

void System::SetTaskValue(uint16_t nValue) { ::SetTaskValue(nValue); }

uint32_t System::GetTaskValue() { return ::GetTaskValue(); }

// Swaps the mnemonic marks, '~' in the library and '&' in Windows, and keeps literal ones
// readable. To native, "~Cut & Paste~~" becomes "&Cut && Paste~": the mark before C is exchanged,
// the plain '&' is doubled and the doubled '~' shrinks to one. The other direction runs the same
// steps with the two characters exchanged.
void System::ConvertMnemonicText(String& rText, bool bToNative) {
  const char cMark = bToNative ? '~' : '&';
  const char cOther = bToNative ? '&' : '~';
  String aOut;
  const uint16_t nLen = rText.Len();
  for (uint16_t n = 0; n < nLen; ++n) {
    const char c = rText.GetChar(n);
    if (c == cOther) {
      // The other side's mark stands for itself: doubled.
      aOut += cOther;
      aOut += cOther;
    } else if (c == cMark && n + 1 < nLen && rText.GetChar(n + 1) == cMark) {
      aOut += cMark;
      // Steps over the second mark of the pair, which would otherwise be read as a mark of its
      // own.
      ++n;
    } else if (c == cMark && n + 1 < nLen) {
      aOut += cOther;
    } else {
      // Ordinary characters land here, and so does a single mark at the very end, which has no
      // character to mark and stays unchanged.
      aOut += c;
    }
  }
  // The result is built apart because the loop still reads rText by position while the output
  // grows or shrinks.
  rText = aOut;
}

uint16_t System::GetWindowHandle(const Window& rWindow) { return rWindow.GetWindowHandle(); }

uint16_t System::GetMenuHandle(const Menu& rMenu) { return rMenu.GetHandle(); }

void System::ClearMenuFlag(Menu& rMenu) { rMenu.ClearAdopted(); }

bool System::GetMenuFlag(const Menu& rMenu) { return rMenu.IsAdopted(); }

namespace {

// The next window made takes over the native window in the attach slot: this one, now.
template <class Make>
auto MakeOnHandle(uint16_t hWnd, Make aMake) -> decltype(aMake()) {
  GlobalData* pData = GetGlobalData();
  // The return type is spelled out as that of aMake, which lets this null and the typed pointer
  // below share one function.
  if (!pData) return nullptr;
  pData->hAttachWindow = hWnd;
  auto* pWindow = aMake();
  // Cleared whether or not a window was made, so that the next ordinary window does not take over
  // hWnd. The slot is shared by the whole task, so it must not stay filled beyond this call.
  pData->hAttachWindow = 0;
  return pWindow;
}

}  // namespace

Window* System::CreateWindowOnHandle(Window* pParent, uint16_t hWnd) {
  // The constructor has to run inside MakeOnHandle, while the slot is filled, so the creation is
  // passed as a function instead of a finished window.
  return MakeOnHandle(hWnd, [&] { return new (std::nothrow) Window(pParent, 0); });
}

WorkWindow* System::CreateWorkWindowOnHandle(uint16_t hWnd) {
  return MakeOnHandle(hWnd, [] { return new (std::nothrow) WorkWindow(nullptr, 0x01F0); });
}

uint16_t System::GetMDIClientHandle() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->hMDIClient : 0;
}

// There is a single slot, so a new hook replaces the old one. A caller that wants to chain or
// restore must fetch the old hook with GetWndProcHook first. Without global data the call has no
// effect.
void System::SetWndProcHook(WndProcHook pHook) {
  if (GlobalData* pData = GetGlobalData()) pData->pMessageHook = pHook;
}

System::WndProcHook System::GetWndProcHook() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pMessageHook : nullptr;
}

// Follows the same rule as the window procedure hook: one slot, last caller wins, null for none.
void System::SetDispatchHook(DispatchHook pHook) {
  if (GlobalData* pData = GetGlobalData()) pData->pfnDispatch = pHook;
}

System::DispatchHook System::GetDispatchHook() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pfnDispatch : nullptr;
}
