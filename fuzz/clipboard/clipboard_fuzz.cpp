// The clipboard and the drop of another instance, as the library reads them: another program
// puts the input on the clipboard in the form the first byte chooses, and the library reads
// every format it knows and uses what it got; or another instance drops the input's
// description on a library window, answers every data request with the rest of the input, and
// the window asks for every item and format as a drop target does.
// Invariants: a text is no longer than its block and its length counts its zero; what is read
// as data is never more than the block holds; nothing an input holds ends the program.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/clipboard.h"
#include "app/dataformattable.h"
#include "app/dragserver.h"
#include "app/systemwindow.h"
#include "clipboardinput.h"
#include "fuzzsession.h"
#include "hostsession.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace {

using namespace knfuzz;

// Pictures larger than this are read but not drawn: drawing them costs memory, not coverage.
constexpr int32_t kLargestDrawn = 256;
// A drop target asks this many items and formats at most: each costs a request to the source.
constexpr uint16_t kAskedItems = 8;
constexpr uint16_t kAskedFormats = 8;
constexpr uint32_t kLargestData = 1u << 16;

constexpr win16::UINT kShared = win16::GMEM_MOVEABLE | win16::GMEM_DDESHARE;

// What the other instance's source window answers to a data request: a new block of these.
const uint8_t* g_pReply = nullptr;
size_t g_nReply = 0;

uint16_t BlockOf(const uint8_t* p, size_t n) {
  const uint16_t h = win16::GlobalAlloc(kShared, static_cast<win16::DWORD>(n));
  if (!h) return 0;
  if (n) std::memcpy(win16::GlobalLock(h), p, n);
  win16::GlobalUnlock(h);
  return h;
}

win16::LRESULT SourceProc(win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                          win16::LPARAM lParam) {
  if (nMsg == KN_DRAGDATA) return g_pReply ? BlockOf(g_pReply, g_nReply) : 0;
  return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

void DrawSmall(const Bitmap& rBitmap) {
  const Size aSize = rBitmap.GetSizePixel();
  if (rBitmap.IsEmpty() || aSize.Width() > kLargestDrawn || aSize.Height() > kLargestDrawn) return;
  auto pDevice = MakeDevice();
  pDevice->DrawBitmap(Point(1, 1), rBitmap);
  pDevice->DrawBitmapScaled(Point(3, 2), Size(11, 7), rBitmap);
}

void PlayMetaFile(GDIMetaFile& rMtf) {
  auto pDevice = MakeDevice();
  rMtf.Play(*pDevice, Point(0, 0), pDevice->GetOutputSizePixel());
  rMtf.Play(*pDevice, Point(5, 3), Size(17, 9));
}

// A library window that takes drops and asks for everything it is offered.
class DropTarget : public WorkWindow {
 public:
  DropTarget() : WorkWindow(nullptr, WB_BORDER) {
    SetPositionAndSize(Point(0, 0), Size(100, 100));
    Show();
    EnableDrop(true);
  }
  bool QueryDrop(void*) override {
    for (uint16_t n = 0; n < DragServer::GetItemCount() && n < kAskedItems; ++n)
      (void)DragServer::HasFormat(n, DragServer::GetFormat(n, 0));
    return true;
  }
  bool ExecuteDrop(void*) override {
    for (uint16_t n = 0; n < DragServer::GetItemCount() && n < kAskedItems; ++n) {
      const uint16_t nFormats = DragServer::GetFormatCount(n);
      for (uint16_t k = 0; k < nFormats && k < kAskedFormats; ++k)
        AskFormat(n, DragServer::GetFormat(n, k));
    }
    return true;
  }

 private:
  static void AskFormat(uint16_t nItem, uint32_t nId) {
    if (!DragServer::HasFormat(nItem, nId)) Broken("an item lacks a format it lists");
    const bool bText = nId == FORMAT_STRING || nId == FORMAT_FILE;
    if (bText) {
      const String aText =
          nId == FORMAT_STRING ? DragServer::GetString(nItem) : DragServer::GetFileName(nItem);
      const uint32_t nLen = DragServer::GetDataLength(nItem, nId);
      if (nLen != 0 && nLen != aText.Len() + 1u) Broken("a text's length does not count its zero");
    } else if (nId == FORMAT_BITMAP) {
      DrawSmall(DragServer::GetBitmap(nItem));
    } else if (nId == FORMAT_GDIMETAFILE) {
      GDIMetaFile aMtf;
      if (DragServer::GetGDIMetaFile(nItem, aMtf)) PlayMetaFile(aMtf);
    } else if (nId == FORMAT_PRIVATE) {
      (void)DragServer::GetPrivate(nItem);
    }
    const uint32_t nLen = DragServer::GetDataLength(nItem, nId);
    // A text's length counts the zero that the source need not have sent.
    if (nLen > g_nReply + (bText ? 1u : 0u)) Broken("an item holds more than its source sent");
    std::vector<uint8_t> aData(nLen + 1u, 0xA5);
    if (nLen <= kLargestData) (void)DragServer::GetData(nItem, aData.data(), nLen, nId);
    if (aData[nLen] != 0xA5) Broken("an item's data went past its length");
  }
};

// Another program with a window, and the library's drop target in the library's task.
struct World {
  World() {
    win16::Machine& rMachine = Session().GetMachine();
    hLibrary = rMachine.CurrentTask();
    pTarget = std::make_unique<DropTarget>();
    hOther = rMachine.StartTask("OTHER");
    rMachine.SwitchTask(hOther);
    win16::WNDCLASS aClass;
    aClass.lpfnWndProc = SourceProc;
    aClass.hInstance = rMachine.FindTask(hOther)->hInstance;
    aClass.lpszClassName = "FUZZSOURCE";
    if (!win16::RegisterClass(&aClass)) Broken("the other program cannot register its class");
    hSource =
        win16::CreateWindow("FUZZSOURCE", "", 0, 200, 0, 50, 50, 0, 0, aClass.hInstance, nullptr);
    if (!hSource) Broken("the other program has no window");
    rMachine.SwitchTask(hLibrary);
  }
  ~World() {
    win16::Machine& rMachine = Session().GetMachine();
    pTarget.reset();
    rMachine.SwitchTask(hOther);
    win16::DestroyWindow(hSource);
    rMachine.SwitchTask(hLibrary);
    rMachine.EndTask(hOther);
  }
  // Runs in the other program, with the library's hold on the clipboard given up first, as
  // the end of the library's message would.
  template <class Do>
  void InOther(Do aDo) {
    Clipboard::Close();
    win16::Machine& rMachine = Session().GetMachine();
    rMachine.SwitchTask(hOther);
    aDo();
    rMachine.SwitchTask(hLibrary);
  }

  win16::HTASK hLibrary = 0;
  win16::HTASK hOther = 0;
  win16::HWND hSource = 0;
  std::unique_ptr<DropTarget> pTarget;
};

World& TheWorld() {
  static World aWorld;
  return aWorld;
}

// The other program puts one block on the clipboard.
void PutOnClipboard(World& rWorld, uint16_t nFormat, uint16_t hData) {
  rWorld.InOther([&] {
    if (!win16::OpenClipboard(rWorld.hSource))
      Broken("the other program cannot open the clipboard");
    win16::EmptyClipboard();
    if (hData && !win16::SetClipboardData(nFormat, hData)) win16::GlobalFree(hData);
    win16::CloseClipboard();
  });
}

// A METAFILEPICT block whose metafile is made from the bytes after its header.
uint16_t PictureOf(const uint8_t* p, size_t n) {
  if (n < kPictureHeader) return BlockOf(p, n);
  auto Word = [p](size_t i) { return static_cast<int16_t>(p[i] | (p[i + 1] << 8)); };
  const uint16_t hBits = BlockOf(p + kPictureHeader, n - kPictureHeader);
  const win16::HMETAFILE hMF = hBits ? win16::SetMetaFileBits(hBits) : 0;
  if (!hMF) {
    if (hBits) win16::GlobalFree(hBits);
    return 0;
  }
  const uint16_t h = win16::GlobalAlloc(kShared, sizeof(win16::METAFILEPICT));
  auto* pPict = h ? static_cast<win16::METAFILEPICT*>(win16::GlobalLock(h)) : nullptr;
  if (!pPict) {
    win16::DeleteMetaFile(hMF);
    return 0;
  }
  pPict->mm = Word(0);
  pPict->xExt = Word(2);
  pPict->yExt = Word(4);
  pPict->hMF = hMF;
  win16::GlobalUnlock(h);
  return h;
}

// Every reading operation of the clipboard, with what it gives used.
void ReadClipboard(size_t nBlock) {
  const String aText = Clipboard::GetString();
  if (aText.Len() > nBlock) Broken("a text is longer than its block");
  const uint32_t nTextLen = Clipboard::GetDataLength(FORMAT_STRING);
  if (Clipboard::HasFormat(FORMAT_STRING) && nTextLen != aText.Len() + 1u)
    Broken("a text's length does not count its zero");
  DrawSmall(Clipboard::GetBitmap());
  (void)Clipboard::GetDataLength(FORMAT_BITMAP);
  GDIMetaFile aMtf;
  if (Clipboard::GetGDIMetaFile(aMtf)) PlayMetaFile(aMtf);
  (void)Clipboard::HasFormat(FORMAT_PRIVATE);
  if (Clipboard::GetPrivateData()) Broken("another program's block was taken for private data");
  const uint16_t nCount = Clipboard::GetFormatCount();
  for (uint16_t n = 0; n < nCount; ++n) {
    const uint32_t nId = Clipboard::GetFormat(n);
    // HasFormat has its own rules for these: a metafile counts by its picture alone, private
    // data only as this task's.
    if (nId == FORMAT_BITMAP || nId == FORMAT_GDIMETAFILE) continue;
    if (nId != FORMAT_PRIVATE && !Clipboard::HasFormat(nId)) Broken("a listed format is not there");
    const uint32_t nLen = Clipboard::GetDataLength(nId);
    // A text's length counts its zero, which the block need not hold.
    if (nLen > nBlock + (nId == FORMAT_STRING ? 1u : 0u))
      Broken("a block is longer than what was put");
    std::vector<uint8_t> aData(nLen + 1u, 0xA5);
    (void)Clipboard::GetData(aData.data(), nLen, nId);
    if (aData[nLen] != 0xA5) Broken("data went past its length");
  }
  Clipboard::Close();
}

// The other instance drops: a query, then the drop, each with its own copy of the block.
void Drop(World& rWorld, const uint8_t* p, size_t n) {
  const size_t nDescription = n ? std::min<size_t>(p[0], n - 1) : 0;
  // The block: the source window, then the description.
  std::vector<uint8_t> aBlock(2 + nDescription);
  aBlock[0] = static_cast<uint8_t>(rWorld.hSource & 0xFF);
  aBlock[1] = static_cast<uint8_t>(rWorld.hSource >> 8);
  if (nDescription) std::memcpy(aBlock.data() + 2, p + 1, nDescription);
  g_pReply = n ? p + 1 + nDescription : p;
  g_nReply = n ? n - 1 - nDescription : 0;
  win16::SetCursorPos(50, 50);
  const win16::HWND hTarget = rWorld.pTarget->GetWindowHandle();
  rWorld.InOther([&] {
    const uint16_t hQuery = BlockOf(aBlock.data(), aBlock.size());
    if (hQuery) {
      (void)win16::SendMessage(hTarget, KN_DRAGQUERY, 0, hQuery);
      win16::GlobalFree(hQuery);
    }
    // The receiver frees the drop's block.
    if (const uint16_t hDrop = BlockOf(aBlock.data(), aBlock.size()))
      (void)win16::SendMessage(hTarget, KN_DRAGDROP, 0, hDrop);
  });
  g_pReply = nullptr;
  g_nReply = 0;
  if (DragServer::GetItemCount() != 0) Broken("a foreign drop's items outlived the drop");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  World& rWorld = TheWorld();
  if (nSize == 0) return 0;
  const uint8_t nMode = pData[0] % kClipboardModes;
  const uint8_t* p = pData + 1;
  const size_t n = nSize - 1;
  switch (nMode) {
    case kText: PutOnClipboard(rWorld, win16::CF_TEXT, BlockOf(p, n)); break;
    case kDib: PutOnClipboard(rWorld, win16::CF_DIB, BlockOf(p, n)); break;
    case kPicture: PutOnClipboard(rWorld, win16::CF_METAFILEPICT, PictureOf(p, n)); break;
    case kStream: PutOnClipboard(rWorld, GetKNMetaFileFormat(), BlockOf(p, n)); break;
    case kRaw: {
      // One block under each of the names the library registers, and under its private
      // format, as another instance of the program would leave it.
      const uint16_t aFormats[] = {
          Clipboard::ToSystemFormat(FORMAT_RTF), Clipboard::ToSystemFormat(FORMAT_FILE),
          Clipboard::ToSystemFormat(FORMAT_FILE_LIST), Clipboard::ToSystemFormat(FORMAT_PRIVATE)};
      rWorld.InOther([&] {
        if (!win16::OpenClipboard(rWorld.hSource))
          Broken("the other program cannot open the clipboard");
        win16::EmptyClipboard();
        for (const uint16_t nFormat : aFormats)
          if (const uint16_t h = BlockOf(p, n))
            if (!win16::SetClipboardData(nFormat, h)) win16::GlobalFree(h);
        win16::CloseClipboard();
      });
      break;
    }
    case kDrag: Drop(rWorld, p, n); return 0;
    default: break;
  }
  ReadClipboard(n);
  rWorld.InOther([&] {
    win16::OpenClipboard(rWorld.hSource);
    win16::EmptyClipboard();
    win16::CloseClipboard();
  });
  return 0;
}
