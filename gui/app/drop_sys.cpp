// Drop enabling, file drops from the file manager, the library's own drag protocol between
// library windows (of this task or another instance) and Window::ExecuteDrag.
#include <cstring>
#include <string>

#include "app/clipboard.h"
#include "app/dragserver.h"
#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "app/notifyevent.h"
#include "app/olebinding.h"
#include "app/pointer.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "win16.h"

namespace {

constexpr uint16_t kNoDropPointer = 39;
constexpr uint16_t kMaxFileName = 256;

// Only windows of the library's own classes take part in the own protocol as library windows.
bool IsLibraryClass(uint16_t hWnd) {
  // Longer than any of the names below, so a class name cut off at 15 characters can't match one
  // by accident.
  char aName[16] = {};
  win16::GetClassName(hWnd, aName, sizeof aName);
  for (const char* p : {"KNWORK", "KNWORK2", "KNMDICHILD", "KNMDIFRAME"})
    if (std::strcmp(aName, p) == 0) return true;
  return false;
}

// The drop action from the keys held now.
uint16_t KeyAction() {
  // Control is asked first, so it wins when Alt is held too. Without either key the action is a
  // move.
  if (win16::GetAsyncKeyState(win16::VK_CONTROL) < 0) return DROP_COPY;
  if (win16::GetAsyncKeyState(win16::VK_MENU) < 0) return DROP_LINK;
  return DROP_MOVE;
}

bool IsModalMainWindow(const Window& rWindow) {
  GlobalData* pGlobal = GetGlobalData();
  // While a modal dialog runs, the application's main window takes no drops.
  return pGlobal && pGlobal->pAppWindow == &rWindow && pGlobal->nModalCount != 0;
}

Window* FindDropWindow(uint16_t hWnd, Window& rReceiver) {
  if (IsModalMainWindow(rReceiver)) return nullptr;
  // A minimized window has no client area to search, so it is the target itself.
  if (win16::IsIconic(hWnd)) return &rReceiver;
  win16::POINT aPt;
  win16::GetCursorPos(&aPt);
  const uint16_t hUnder = win16::WindowFromPoint(aPt);
  if (!hUnder) return nullptr;
  GlobalData* pGlobal = GetGlobalData();
  // The MDI client area counts as the receiving window. Other windows under the pointer are looked
  // up by their handle.
  if ((pGlobal && hUnder == pGlobal->hMDIClient) || hUnder == rReceiver.GetWindowHandle())
    return &rReceiver;
  return FindWindowObject(hUnder);
}

bool SendDropEvent(Window& rTarget, uint16_t nAction, bool bDrop, uint8_t nState) {
  DropEvent aEvent;
  win16::POINT aPt;
  // The place is where the cursor is now, not one carried by the message, and it is turned into
  // the target's client coordinates.
  win16::GetCursorPos(&aPt);
  win16::ScreenToClient(rTarget.GetWindowHandle(), &aPt);
  aEvent.nX = static_cast<int16_t>(aPt.x);
  aEvent.nY = static_cast<int16_t>(aPt.y);
  aEvent.nAction = nAction;
  aEvent.nDragState = nState;
  return DeliverDropEvent(rTarget, aEvent, bDrop);
}

void SendLeave(Window& rTarget) { SendDropEvent(rTarget, DROP_NONE, false, DRAG_STATE_LEAVE); }

// Tells the current drop target, if any, that the drag left it, and forgets it.
void LeaveCurrentTarget(DragServerState& rState) {
  Window* pCurrent = rState.pCurrentTarget;
  // Forgotten before the leave is sent, so a handler that gets back in here finds no target and
  // causes no second leave.
  rState.pCurrentTarget = nullptr;
  if (pCurrent) SendLeave(*pCurrent);
}

// Low byte first, as MakeDragBlock writes it: the bytes 0x34 and 0x12 give 0x1234.
uint16_t BlockSource(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool SameInstance(uint16_t hTarget, uint16_t hSource) {
  // Decides whether the items of the drag are already in this instance's own drag server or have
  // to be rebuilt from the block.
  return win16::GetWindowWord(hTarget, win16::GWW_HINSTANCE) ==
         win16::GetWindowWord(hSource, win16::GWW_HINSTANCE);
}

// A locked block of the own protocol, with its size.
class LockedBlock {
 public:
  explicit LockedBlock(uint16_t hNew) : h(hNew) {
    if (h) p = static_cast<const uint8_t*>(win16::GlobalLock(h));
    if (p) nSize = win16::GlobalSize(h);
    // A block needs at least two bytes of source window and one ending zero; a smaller one is
    // treated like none. After this, non-null Data means that Size is 3 or more.
    if (p && nSize < 3) Unlock();
  }
  // Ends the lock only. Freeing the block is left to whoever owns it.
  ~LockedBlock() { Unlock(); }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  const uint8_t* Data() const { return p; }
  uint32_t Size() const { return nSize; }
  // The items' description after the source window.
  void Rebuild() const {
    // Needs non-null Data. The size may be larger than what was asked for on allocation, so the
    // description ends at its zero and not at the block's end.
    DragServer::RebuildFromDescription(reinterpret_cast<const char*>(p + 2), nSize - 2);
  }

 private:
  void Unlock() {
    if (p) win16::GlobalUnlock(h);
    p = nullptr;
    nSize = 0;
  }
  uint16_t h;
  const uint8_t* p = nullptr;
  uint32_t nSize = 0;
};

// Fetches the data of a drop from another instance from its source window (1176).
class ForeignDataFetcher {
 public:
  ForeignDataFetcher() { aListener.SetRequestHdl(Link::Create<&ForeignDataFetcher::Fetch>(this)); }

 private:
  int32_t Fetch(DragListener*) {
    DragServerState* pState = GetDragServerState();
    // No block is noted outside a foreign drop, and then the request is not for this listener.
    if (!pState || !pState->pForeignBlock) return 0;
    const uint16_t hSource = BlockSource(pState->pForeignBlock);
    const uint16_t nItem = DragServer::GetRequestItem();
    const uint32_t nId = DragServer::GetRequestFormat();
    const auto hData = static_cast<uint16_t>(
        win16::SendMessage(hSource, KN_DRAGDATA, nItem, static_cast<intptr_t>(nId)));
    if (!hData) return 0;
    // Returns without the GlobalFree at the end, as the block no longer belongs to this function.
    if (nId == 2) {
      // The bitmap takes over the DIB block.
      DragServer::AddBitmap(Clipboard::GlobalToBitmap(hData, win16::CF_DIB, false));
      return 1;
    }
    if (nId == 1 || nId == 5) {
      const String aText = Clipboard::GlobalToString(hData);
      if (nId == 1)
        DragServer::AddString(aText);
      else
        DragServer::AddFileName(aText);
    } else {
      const auto* p = static_cast<const uint8_t*>(win16::GlobalLock(hData));
      const uint32_t nSize = p ? win16::GlobalSize(hData) : 0;
      if (p && nSize >= 4) {
        // The first four bytes hold the length, low byte first: 0x10, 0x01, 0, 0 means 272 bytes
        // of data after them.
        const uint32_t nLen = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
        // The length comes from another instance: it must lie within the block.
        if (nLen <= nSize - 4) DragServer::AddData(p + 4, nLen, nId);
      }
      if (p) win16::GlobalUnlock(hData);
    }
    // The source made this block for the request and gave it away, so it is freed here, whether or
    // not its data could be used.
    win16::GlobalFree(hData);
    return 1;
  }

  DragListener aListener;
};

// 1176 at the source: the item's data in a new shared block, or 0.
intptr_t ServeDataRequest(uint16_t nItem, uint32_t nId) {
  // These reads may meet placeholders, and then this task's own listeners are asked for the data
  // before the answer goes back.
  if (nId == 1) return Clipboard::StringToGlobal(DragServer::GetString(nItem));
  if (nId == 5) return Clipboard::StringToGlobal(DragServer::GetFileName(nItem));
  if (nId == 2) return Clipboard::BitmapToGlobal(DragServer::GetBitmap(nItem), true);
  // Metafiles don't cross to another instance by this protocol.
  if (nId == 3) return 0;
  const uint32_t nLen = DragServer::GetDataLength(nItem, nId);
  // Four extra bytes hold the exact length, because GlobalSize may report more than was asked for.
  // The shared flag is there as another instance will read the block.
  const uint16_t h = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_DDESHARE, nLen + 4);
  auto* p = h ? static_cast<uint8_t*>(win16::GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) win16::GlobalFree(h);
    return 0;
  }
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(nLen >> (8 * i));
  const bool bCopied = DragServer::GetData(nItem, p + 4, nLen, nId);
  win16::GlobalUnlock(h);
  // GetData fails when the item has no such format, and the requester is then told 0 instead of
  // getting an empty block.
  if (!bCopied) {
    win16::GlobalFree(h);
    return 0;
  }
  // From here on the block belongs to the requester, which frees it.
  return h;
}

intptr_t HandleDropFiles(Window& rWindow, uint16_t hWnd, uint16_t hDrop) {
  const uint16_t nAction = KeyAction();
  Window* pTarget = FindDropWindow(hWnd, rWindow);
  DragServerState* pState = GetDragServerState();
  if (!pTarget || !pState) {
    // The drop handle has to be given back on this way out too, or its memory would stay
    // allocated.
    win16::DragFinish(hDrop);
    return 0;
  }
  pState->pCurrentTarget = nullptr;
  DragServer::Clear();
  // The index 0xFFFF asks for the number of files instead of a name.
  const uint16_t nCount = win16::DragQueryFile(hDrop, 0xFFFF, nullptr, 0);
  for (uint16_t i = 0; i < nCount; ++i) {
    // The first name makes its own item, since the list was just cleared; a NewItem for it as well
    // would leave an empty item in front.
    if (i > 0) DragServer::NewItem();
    char aName[kMaxFileName + 1] = {};
    win16::DragQueryFile(hDrop, i, aName, sizeof aName);
    DragServer::AddFileName(String(aName));
  }
  // The target is asked first and gets the drop only if it agreed. Both events find the names in
  // the drag server, which is cleared only afterwards.
  if (SendDropEvent(*pTarget, nAction, false, DRAG_STATE_OVER))
    SendDropEvent(*pTarget, nAction, true, DRAG_STATE_OVER);
  DragServer::Clear();
  win16::DragFinish(hDrop);
  return 0;
}

intptr_t HandleQuery(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                     intptr_t lParam) {
  DragServerState* pState = GetDragServerState();
  if (!pState) return 0;
  const uint16_t nAction = KeyAction();
  // A non-zero wParam means that the pointer is over the non-client area, and then the receiving
  // window is the target without a search.
  Window* pTarget = wParam ? &rWindow : FindDropWindow(hWnd, rWindow);
  // A window that doesn't take drops is treated like none, so the previous target is told that the
  // drag has left.
  if (pTarget && !pTarget->IsDropEnabled()) pTarget = nullptr;
  if (!pTarget) {
    LeaveCurrentTarget(*pState);
    return 0;
  }
  bool bForeign = false;
  if (nMsg == win16::WM_QUERYDROPOBJECT) {
    DragServer::Clear();
    // The file manager's query brings no names, so a placeholder for the file name format lets the
    // target see what kind of drag it is.
    DragServer::AddFormat(5);
  }
  // Unlocked when the function ends but not freed, because the source sends the same block with
  // its next queries and with the drop.
  const LockedBlock aBlock(nMsg == KN_DRAGQUERY ? static_cast<uint16_t>(lParam & 0xFFFF) : 0);
  if (nMsg == KN_DRAGQUERY) {
    if (!aBlock.Data()) return 0;
    // Within one instance the drag server already holds the items. From another, placeholders are
    // rebuilt for this query alone and removed after the answer, and no source window is noted for
    // fetching data.
    if (!SameInstance(pTarget->GetWindowHandle(), BlockSource(aBlock.Data()))) {
      DragServer::Clear();
      aBlock.Rebuild();
      bForeign = true;
    }
  }
  uint8_t nState = DRAG_STATE_OVER;
  if (pState->pCurrentTarget != pTarget) {
    // The old target hears of the leave before the new one gets its enter.
    if (pState->pCurrentTarget) SendLeave(*pState->pCurrentTarget);
    nState = DRAG_STATE_ENTER;
  }
  const bool bAnswer = SendDropEvent(*pTarget, nAction, false, nState);
  if (bForeign) DragServer::Clear();
  // Noted even if the target refused, so that it still gets a leave later.
  pState->pCurrentTarget = pTarget;
  win16::POINT aPt;
  win16::GetCursorPos(&aPt);
  win16::SetCursorPos(aPt.x, aPt.y);
  return bAnswer ? 1 : 0;
}

intptr_t HandleDrop(Window& rWindow, uint16_t hWnd, uint16_t hBlock) {
  const uint16_t nAction = KeyAction();
  DragServerState* pState = GetDragServerState();
  Window* pTarget = pState ? FindDropWindow(hWnd, rWindow) : nullptr;
  bool bAnswer = false;
  if (pTarget) {
    // The lock lives in this inner block so that it has ended before GlobalFree below.
    const LockedBlock aBlock(hBlock);
    if (aBlock.Data()) {
      if (SameInstance(pTarget->GetWindowHandle(), BlockSource(aBlock.Data()))) {
        bAnswer = SendDropEvent(*pTarget, nAction, true, DRAG_STATE_OVER);
      } else {
        DragServer::Clear();
        aBlock.Rebuild();
        {
          // The fetcher has to live for the whole delivery: each placeholder the target reads
          // makes a request, and Fetch finds the source window through pForeignBlock. The pointer
          // is taken back before the block is unlocked.
          const ForeignDataFetcher aFetcher;
          pState->pForeignBlock = aBlock.Data();
          pState->nForeignBlockSize = aBlock.Size();
          bAnswer = SendDropEvent(*pTarget, nAction, true, DRAG_STATE_OVER);
          pState->pForeignBlock = nullptr;
          pState->nForeignBlockSize = 0;
          DragServer::Clear();
        }
      }
    }
    pState->pCurrentTarget = nullptr;
  }
  // The receiver owns the block of a drop and frees it whatever the answer, even if no target was
  // found.
  if (hBlock) win16::GlobalFree(hBlock);
  return bAnswer ? 1 : 0;
}

// The window under the cursor as the own protocol sees it: its library window when it is a
// native child of one.
uint16_t ProtocolWindowAt(const win16::POINT& rPt) {
  const uint16_t hUnder = win16::WindowFromPoint(rPt);
  // If no parent is a library window either, the window directly under the pointer is used, so
  // windows of other kinds can be asked as well.
  for (uint16_t h = hUnder; h; h = win16::GetParent(h))
    if (IsLibraryClass(h)) return h;
  return hUnder;
}

// The own protocol's shared block: the source window and the items' description.
uint16_t MakeDragBlock(uint16_t hSource) {
  const std::string aText = DragServer::DescribeItems();
  // Two bytes for the source window and one for the ending zero: the description "1,2" needs 6
  // bytes.
  const uint16_t h = win16::GlobalAlloc(win16::GMEM_MOVEABLE | win16::GMEM_DDESHARE,
                                        static_cast<win16::DWORD>(aText.size() + 3));
  auto* p = h ? static_cast<uint8_t*>(win16::GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) win16::GlobalFree(h);
    return 0;
  }
  p[0] = static_cast<uint8_t>(hSource & 0xFF);
  p[1] = static_cast<uint8_t>(hSource >> 8);
  std::memcpy(p + 2, aText.c_str(), aText.size() + 1);
  win16::GlobalUnlock(h);
  return h;
}

uint16_t OwnProtocolDrag(Window& rSource, const Pointer& rMove, const Pointer& rCopy,
                         uint16_t nOptions) {
  DragServerState* pState = GetDragServerState();
  const uint16_t hSource = rSource.GetWindowHandle();
  if (!pState || !hSource) return DROP_NONE;
  const uint16_t hBlock = MakeDragBlock(hSource);
  if (!hBlock) return DROP_NONE;
  // With the capture, the mouse messages keep coming to this task while the pointer is over other
  // windows.
  win16::SetCapture(hSource);
  const Pointer aNoDrop(kNoDropPointer);
  pState->pCurrentTarget = nullptr;
  auto IsMove = [nOptions]() {
    const bool bCtrl = win16::GetKeyState(win16::VK_CONTROL) < 0;
    // With both options Control turns a move into a copy. If only moving is allowed, Control
    // changes nothing; if only copying is allowed, it is a copy without the key too.
    return (!bCtrl && (nOptions & DRAG_MOVEABLE)) || (bCtrl && !(nOptions & DRAG_COPYABLE));
  };
  auto ShowMoveOrCopy = [&]() {
    win16::SetCursor(IsMove() ? rMove.GetHandle() : rCopy.GetHandle());
  };
  // hLast is the window asked last and bLastAccepted its answer, which decides whether it is owed
  // a leave. bOver tells whether letting go now would drop.
  uint16_t hLast = 0;
  bool bLastAccepted = false;
  bool bOver = false;
  bool bDone = false;
  bool bQuit = false;
  // A target sets the cursor to where it is, which moves the mouse again; a move to where the
  // last one was tells nothing new and would only ask the same window again.
  win16::POINT aLastPt{-32768, -32768};
  int16_t nQuitCode = 0;
  while (!bDone) {
    win16::MSG aMsg;
    // Takes a waiting message at once and blocks only if there is none. GetMessage gives false for
    // a quit, so that reaches the switch as WM_QUIT as well.
    if (!win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE) && !win16::GetMessage(&aMsg, 0, 0, 0))
      aMsg.message = win16::WM_QUIT;
    switch (aMsg.message) {
      case win16::WM_QUIT:
        // The quit goes on to the outer loop once the drag is over.
        bQuit = true;
        nQuitCode = static_cast<int16_t>(aMsg.wParam);
        bOver = false;
        bDone = true;
        break;
      case win16::WM_MOUSEMOVE:
      case win16::WM_NCHITTEST:
      case win16::WM_SETCURSOR:
      case win16::WM_NCMOUSEMOVE: {
        win16::POINT aPt;
        win16::GetCursorPos(&aPt);
        if (aPt.x == aLastPt.x && aPt.y == aLastPt.y) break;
        aLastPt = aPt;
        const uint16_t hUnder = ProtocolWindowAt(aPt);
        // The style bit that DragAcceptFiles sets, through which EnableDrop marks a window as
        // willing to take drops.
        const bool bAccepts =
            hUnder && (win16::GetWindowLong(hUnder, win16::GWL_EXSTYLE) & win16::WS_EX_ACCEPTFILES);
        if (bAccepts) {
          // The window itself says which part of it is under the pointer; anything but the client
          // area is passed on as 1 in the query.
          const intptr_t nHit = win16::SendMessage(
              hUnder, win16::WM_NCHITTEST, 0,
              win16::MAKELONG(static_cast<uint16_t>(aPt.x), static_cast<uint16_t>(aPt.y)));
          const uint16_t wParam = nHit == win16::HTCLIENT ? 0 : 1;
          // A window that had accepted is told that the drag has left it before the next one is
          // asked.
          if (hLast && hLast != hUnder && bLastAccepted)
            win16::SendMessage(hLast, win16::WM_DRAGSELECT, 0, 0);
          if (win16::SendMessage(hUnder, KN_DRAGQUERY, wParam, hBlock)) {
            bOver = true;
            ShowMoveOrCopy();
            bLastAccepted = true;
          } else {
            bOver = false;
            win16::SetCursor(aNoDrop.GetHandle());
            // The same window has changed its answer to no, so it gets one leave; bLastAccepted
            // then keeps it from getting another.
            if (hLast == hUnder && bLastAccepted)
              win16::SendMessage(hUnder, win16::WM_DRAGSELECT, 0, 0);
            bLastAccepted = false;
          }
          hLast = hUnder;
        } else {
          // The last window is asked once more. In HandleQuery this ends in LeaveCurrentTarget if
          // no window that takes drops is under the pointer. Setting hLast to 0 keeps it to one
          // such query.
          if (hLast) win16::SendMessage(hLast, KN_DRAGQUERY, 0, hBlock);
          hLast = 0;
          bLastAccepted = false;
          bOver = false;
          win16::SetCursor(aNoDrop.GetHandle());
        }
        break;
      }
      case win16::WM_LBUTTONUP:
      case win16::WM_MBUTTONUP:
      case win16::WM_RBUTTONUP: bDone = true; break;
      default:
        if (aMsg.message == win16::WM_KEYDOWN && aMsg.wParam == win16::VK_ESCAPE) {
          bOver = false;
          bDone = true;
        } else if (aMsg.message >= win16::WM_KEYFIRST && aMsg.message <= 0x0108) {
          // Other key messages are not passed on during the drag. They only renew the pointer,
          // because Control may have changed between move and copy.
          if (bOver) ShowMoveOrCopy();
        } else {
          // All else is dispatched as usual, so that windows go on painting and answering during
          // the drag.
          win16::TranslateMessage(&aMsg);
          win16::DispatchMessage(&aMsg);
        }
        break;
    }
  }
  win16::POINT aPt;
  win16::GetCursorPos(&aPt);
  win16::SetCursorPos(aPt.x, aPt.y);
  win16::ReleaseCapture();
  uint16_t nAction = DROP_NONE;
  if (bOver && hLast) {
    // Settled before the drop is sent, so keys pressed or let go while the target works no longer
    // change the result. If the target refuses, the result stays DROP_NONE.
    const uint16_t nWanted = IsMove() ? DROP_MOVE : DROP_COPY;
    // The receiver frees the block.
    if (win16::SendMessage(hLast, KN_DRAGDROP, 0, hBlock)) nAction = nWanted;
  } else {
    // After Escape, a quit or a release over a window that refused, no drop is sent. A window that
    // last accepted gets its leave, and the block is still owned here and must be freed.
    if (hLast && bLastAccepted) win16::SendMessage(hLast, win16::WM_DRAGSELECT, 0, 0);
    win16::GlobalFree(hBlock);
  }
  if (bQuit) win16::PostQuitMessage(nQuitCode);
  return nAction;
}

}  // namespace

bool IsDropMessage(uint16_t nMsg) {
  // The range test relies on the three own messages having consecutive numbers, 1174 to 1176.
  return nMsg == win16::WM_DROPFILES || nMsg == win16::WM_QUERYDROPOBJECT ||
         nMsg == win16::WM_DRAGSELECT || (nMsg >= KN_DRAGQUERY && nMsg <= KN_DRAGDATA);
}

intptr_t HandleDropMessage(Window& rWindow, uint16_t hWnd, uint16_t nMsg, uint16_t wParam,
                           intptr_t lParam) {
  switch (nMsg) {
    case win16::WM_DROPFILES: return HandleDropFiles(rWindow, hWnd, wParam);
    case win16::WM_QUERYDROPOBJECT:
    case KN_DRAGQUERY: return HandleQuery(rWindow, hWnd, nMsg, wParam, lParam);
    case win16::WM_DRAGSELECT:
      // Only the leave is acted on; entering a window is worked out in HandleQuery from the change
      // of target.
      if (wParam == 0) {
        if (DragServerState* pState = GetDragServerState()) LeaveCurrentTarget(*pState);
      }
      return 0;
    // The own messages carry the block in the low word of lParam, whereas WM_DROPFILES has its
    // handle in wParam.
    case KN_DRAGDROP: return HandleDrop(rWindow, hWnd, static_cast<uint16_t>(lParam & 0xFFFF));
    case KN_DRAGDATA: return ServeDataRequest(wParam, static_cast<uint32_t>(lParam));
    default: return 0;
  }
}

bool DeliverDropEvent(Window& rTarget, DropEvent& rEvent, bool bDrop) {
  DragServerState* pState = GetDragServerState();
  // The old value is put back at the end, so a delivery inside another one, or inside a running
  // drag, doesn't end the busy state too early.
  const uint8_t bWasBusy = pState ? pState->bBusy : 0;
  if (pState) pState->bBusy = 1;
  bool bAnswer = false;
  Window* pParent = rTarget.GetParent();
  int32_t nOffered = 0;
  NotifyEvent aNotify;
  // A top-level window gets its events directly, without its parent being offered them.
  if (pParent && !rTarget.IsTopLevel()) {
    aNotify.pWindow = &rTarget;
    aNotify.pData = &rEvent;
    aNotify.nCode = bDrop ? NOTIFY_EXECUTEDROP : NOTIFY_QUERYDROP;
    nOffered = pParent->PreNotify(aNotify);
  }
  // If the parent took the event, the target never sees it, and the low byte of nResult is the
  // answer.
  if (nOffered)
    bAnswer = (aNotify.nResult & 0xFF) != 0;
  else
    bAnswer = bDrop ? rTarget.ExecuteDrop(&rEvent) : rTarget.QueryDrop(&rEvent);
  FlushDeferredReleases();
  Clipboard::Close();
  if (pState) pState->bBusy = bWasBusy;
  return bAnswer;
}

void Window::EnableDrop(bool bEnable) {
  // This sets the window style that a drag by the own protocol looks for, so it is done with or
  // without OLE.
  win16::DragAcceptFiles(GetWindowHandle(), bEnable ? win16::TRUE : win16::FALSE);
  if (bEnable)
    nLookBits |= WL_DROP;
  else
    nLookBits &= static_cast<uint8_t>(~WL_DROP);
  if (!BindOle()) return;
  if (bEnable) {
    // Enabling twice keeps the existing drop target. Disabling sets the pointer to null, so a
    // later enabling makes a new one.
    if (!pDropTarget) pDropTarget = MakeWindowDropTarget(*this);
  } else {
    FreeWindowDropTarget(pDropTarget);
    pDropTarget = nullptr;
  }
}

uint16_t Window::ExecuteDrag(const Pointer& rMovePointer, const Pointer& rCopyPointer,
                             const Pointer& rLinkPointer, uint16_t nOptions) {
  // Without one allowed action no drag is started, and the global mark of a started drag stays as
  // it was.
  if (!(nOptions & (DRAG_MOVEABLE | DRAG_COPYABLE | DRAG_LINKABLE))) return DROP_NONE;
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal) pGlobal->bDragStarted = 1;
  if (BindOle())
    return ExecuteOleDrag(*this, nullptr, rMovePointer, rCopyPointer, rLinkPointer, nOptions);
  // The own protocol is the way without OLE. It has no link action, so the link pointer isn't
  // passed and the result is none, move or copy.
  return OwnProtocolDrag(*this, rMovePointer, rCopyPointer, nOptions);
}

uint16_t Window::ExecuteDrag(void* pDataObject, const Pointer& rMovePointer,
                             const Pointer& rCopyPointer, const Pointer& rLinkPointer,
                             uint16_t nOptions) {
  if (!(nOptions & (DRAG_MOVEABLE | DRAG_COPYABLE | DRAG_LINKABLE))) return DROP_NONE;
  GlobalData* pGlobal = GetGlobalData();
  if (pGlobal) pGlobal->bDragStarted = 1;
  // There is no falling back to the own protocol here, because that can describe only the drag
  // server's items and not a data object.
  if (!BindOle()) return DROP_NONE;
  return ExecuteOleDrag(*this, pDataObject, rMovePointer, rCopyPointer, rLinkPointer, nOptions);
}
