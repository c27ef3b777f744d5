/*
 * Carries application events between program instances over DDE, and user events through the
 * program's own message queue. PostAppEvent is the client side: it finds or starts a partner,
 * pokes one event at it and waits for the answer. HandleAppEventDDE is the server side, which
 * turns pokes and execute commands into events. Posted records are heap objects that travel as
 * lParam and are freed by DeliverPostedEvent. Both sides share GlobalData: hDDEPartner holds the
 * server that answered, aDDEClientName the client now talking, and bInCommandLine makes
 * HandleExecute collect commands for ProcessCommandLine instead of posting them.
 */
#include <cstring>
#include <new>

#include "app/appevent.h"
#include "app/application.h"
#include "app/globaldata.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "win16.h"

namespace {

constexpr uint32_t kAnswerWaitMs = 3000;
constexpr uint32_t kStartWaitMs = 2 * 60 * 1000;
// As a SendMessage target this value reaches the top-level windows of the system, which is how a
// server is found when no window is known.
constexpr uint16_t kEveryTopLevel = 0xFFFF;

uint16_t MainWindowHandle(const GlobalData& r) {
  return r.pAppWindow ? r.pAppWindow->GetWindowHandle() : 0;
}

// nMax counts characters without the closing 0 and must not exceed 127, the room in aBuffer. Atom
// 0 gives an empty text, and the atom itself is not deleted here.
String AtomName(win16::ATOM nAtom, int16_t nMax) {
  char aBuffer[128] = {};
  if (nAtom) win16::GlobalGetAtomName(nAtom, aBuffer, static_cast<int16_t>(nMax + 1));
  return String(aBuffer);
}

// The file name of a module without folders and extension.
String ModuleTitle(uint16_t hInstance) {
  char aPath[260] = {};
  char aTitle[260] = {};
  if (win16::GetModuleFileName(hInstance, aPath, sizeof aPath) <= 0 ||
      win16::GetFileTitle(aPath, aTitle, sizeof aTitle) != 0)
    return String();
  String aName(aTitle);
  const uint16_t n = aName.Search('.');
  if (n != STRING_NOTFOUND) aName.Erase(n);
  return aName;
}

String ProgramOfWindow(uint16_t hWnd) {
  String aName =
      ModuleTitle(static_cast<uint16_t>(win16::GetWindowWord(hWnd, win16::GWW_HINSTANCE)));
  return aName.Upper();
}

// The text of a DDE block after its header of nHeader bytes, up to its 0 and never beyond the
// block: a block from another task may lack the 0.
String BlockText(uint16_t hBlock, uint32_t nHeader) {
  const uint32_t nSize = win16::GlobalSize(hBlock);
  const auto* p = static_cast<const char*>(win16::GlobalLock(hBlock));
  if (!p) return String();
  String aText;
  if (nSize > nHeader) {
    const char* pData = p + nHeader;
    const auto* pEnd = static_cast<const char*>(std::memchr(pData, 0, nSize - nHeader));
    const uint32_t nLen = pEnd ? static_cast<uint32_t>(pEnd - pData) : nSize - nHeader;
    aText.Assign(pData, static_cast<uint16_t>(nLen < STRING_LEN ? nLen : STRING_LEN - 1));
  }
  win16::GlobalUnlock(hBlock);
  return aText;
}

// An application event posted to the own task; a record that cannot be had goes as null and
// delivers nothing.
void PostToTask(const GlobalData& r, const char* pName, const String& rData) {
  auto* pEvent = new (std::nothrow) AppEvent(String(), ApplicationAddress(), pName, rData);
  if (!win16::PostAppMessage(r.hTask, kAppEventMessage, 0, reinterpret_cast<intptr_t>(pEvent)))
    delete pEvent;
}

void AppendLine(String& rList, const String& rName) {
  if (!rList.IsEmpty()) rList += '\n';
  rList += rName;
}

// Waits for one DDE message to the main window; its lParam in rlParam.
bool AwaitDDE(uint16_t hMain, uint16_t nMsg, intptr_t& rlParam) {
  const uint32_t nStart = win16::GetCurrentTime();
  win16::MSG aMsg;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // it gives 0x200, that is 512 ms.
  while (win16::GetCurrentTime() - nStart < kAnswerWaitMs)
    if (win16::PeekMessage(&aMsg, hMain, nMsg, nMsg, win16::PM_REMOVE)) {
      rlParam = aMsg.lParam;
      return true;
    }
  return false;
}

// Sent, not posted: a server answers with a sent WM_DDE_ACK before this returns, so the caller can
// test hDDEPartner on the next line.
void SendInitiate(uint16_t hTarget, uint16_t hMain, win16::ATOM nService, win16::ATOM nTopic) {
  win16::SendMessage(hTarget, win16::WM_DDE_INITIATE, hMain, win16::MAKELPARAM(nService, nTopic));
}

void HandleInitiate(GlobalData& r, uint16_t hWnd, uint16_t hSender, intptr_t lParam) {
  const String aApp = AtomName(win16::LOWORD(static_cast<uint32_t>(lParam)), 127);
  const String aTopic = AtomName(win16::HIWORD(static_cast<uint32_t>(lParam)), 127);
  // The client's own broadcast comes back to its main window too; without the first test a program
  // could become its own partner.
  if (hSender == hWnd || !aApp.EqualsIgnoreCase(ModuleTitle(r.aFoundation.hInstance))) return;
  const bool bSystem = aTopic.EqualsIgnoreCase(String("System"));
  // The library's topic is accepted regardless of the options, the System topic only while bit
  // 0x0004 of nOptions is clear.
  if (!aTopic.EqualsIgnoreCase(String(kAppEventTopic)) && !(bSystem && !(r.nOptions & 0x0004)))
    return;
  const String aClient = ProgramOfWindow(hSender);
  // At most 31 characters are kept, so the closing 0 lands at index 31 at the latest. A name in
  // this buffer also tells ProcessCommandLine that a client is talking.
  const uint16_t nLen = aClient.Len() < 31 ? aClient.Len() : 31;
  std::memcpy(r.aDDEClientName, aClient.GetStr(), nLen);
  r.aDDEClientName[nLen] = 0;
  // The answer carries atoms of its own, which the receiver has to delete; the WM_DDE_ACK branch
  // below does so when it takes a partner.
  win16::SendMessage(hSender, win16::WM_DDE_ACK, hWnd,
                     win16::MAKELPARAM(win16::GlobalAddAtom(aApp.GetStr()),
                                       win16::GlobalAddAtom(aTopic.GetStr())));
}

void HandlePoke(GlobalData& r, uint16_t hWnd, uint16_t hSender, intptr_t lParam) {
  const auto hBlock = win16::LOWORD(static_cast<uint32_t>(lParam));
  const auto nItem = win16::HIWORD(static_cast<uint32_t>(lParam));
  const String aItem = AtomName(nItem, 63);
  // The text is copied out before the block may be freed below. The 4 bytes skipped are the flags
  // and the format in front of the value.
  const String aText = BlockText(hBlock, 4);
  bool bRelease = false;
  if (const auto* p = static_cast<const win16::DDEPOKE*>(win16::GlobalLock(hBlock))) {
    bRelease = win16::GlobalSize(hBlock) >= 2 && (p->flags & win16::DDE_FRELEASE);
    win16::GlobalUnlock(hBlock);
  }
  if (bRelease) win16::GlobalFree(hBlock);
  // The item atom travels back with the answer, and PostAppEvent deletes it there. The answer is
  // posted before the handler runs, so a slow handler does not use up the client's waiting time.
  win16::PostMessage(hSender, win16::WM_DDE_ACK, hWnd, win16::MAKELPARAM(win16::DDE_FACK, nItem));
  String aSender(r.aDDEClientName);
  if (aSender.IsEmpty()) aSender = ProgramOfWindow(hSender);
  // The sender's window goes into the address in decimal, so a reply through PostAppEvent reaches
  // that window and is not broadcast.
  const AppEvent aEvent(aSender, ApplicationAddress(String(static_cast<uint32_t>(hSender))), aItem,
                        aText);
  if (r.pApplication) r.pApplication->AppEvent(aEvent);
}

// Open("a.txt","b.txt") gives command 1 and a list of two lines. During ProcessCommandLine that
// list is appended to the pending names, otherwise it is posted as one "Open" event. The block is
// not freed here: it goes back to the client in the answer, whose status is 0 for a command that
// could not be parsed.
void HandleExecute(GlobalData& r, uint16_t hWnd, uint16_t hSender, intptr_t lParam) {
  const auto hBlock = win16::HIWORD(static_cast<uint32_t>(lParam));
  String aList;
  const uint16_t nCommand = ParseExecuteCommand(BlockText(hBlock, 0).GetStr(), aList);
  const uint16_t nStatus = nCommand ? win16::DDE_FACK : 0;
  if (nCommand) {
    const bool bOpen = nCommand == 1;
    if (r.bInCommandLine) {
      // Every command of the time is kept: the command line takes them all.
      std::unique_ptr<String>& rpPending = bOpen ? r.pPendingOpen : r.pPendingPrint;
      if (!rpPending) rpPending.reset(new (std::nothrow) String);
      if (rpPending) AppendLine(*rpPending, aList);
    } else {
      PostToTask(r, bOpen ? "Open" : "Print", aList);
    }
  }
  win16::PostMessage(hSender, win16::WM_DDE_ACK, hWnd, win16::MAKELPARAM(nStatus, hBlock));
}

// Posts a user event to the main window, or to the task without one; a record that cannot
// be posted is freed.
UserEvent* PostEventRecord(UserEvent* pEvent) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pEvent || !pGlobal) {
    if (pEvent) delete pEvent->pLink;
    delete pEvent;
    return nullptr;
  }
  pEvent->bPosted = 1;
  const auto lParam = reinterpret_cast<intptr_t>(pEvent);
  const uint16_t hMain = MainWindowHandle(*pGlobal);
  const bool bPosted = hMain ? win16::PostMessage(hMain, kUserEventMessage, 0, lParam)
                             : win16::PostAppMessage(pGlobal->hTask, kUserEventMessage, 0, lParam);
  // From here the message in the queue owns the record. The pointer returned is good only until
  // DeliverPostedEvent has run, and serves to remove the event before that.
  if (bPosted) return pEvent;
  delete pEvent->pLink;
  delete pEvent;
  return nullptr;
}

}  // namespace

::UserEvent* Application::PostUserEvent(uint32_t nId, int32_t nData) {
  auto* pEvent = new (std::nothrow) ::UserEvent{nId, nData, nullptr, 0};
  return PostEventRecord(pEvent);
}

::UserEvent* Application::PostUserEventLink(const Link& rLink, int32_t nData) {
  auto* pEvent = new (std::nothrow) ::UserEvent{0, nData, nullptr, 0};
  if (pEvent) pEvent->pLink = new (std::nothrow) Link(rLink);
  // Without its link the event would go to the application instead, and be freed there while
  // the caller still holds it.
  if (pEvent && !pEvent->pLink) {
    delete pEvent;
    return nullptr;
  }
  return PostEventRecord(pEvent);
}

// Only marks the record: the queued message still points to it, so freeing it here would leave
// DeliverPostedEvent with a dangling pointer. Must not be called once the event has been
// delivered.
void Application::RemoveUserEvent(::UserEvent* pEvent) {
  if (pEvent) pEvent->bPosted = 0;
}

// Returns false for messages that are not its own. With a link the event goes to the link alone,
// otherwise to the application. The record is freed after the handler returns, so a handler may
// still reach its own event.
bool DeliverPostedEvent(uint16_t nMsg, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  Application* pApp = pGlobal ? pGlobal->pApplication : nullptr;
  if (nMsg == kUserEventMessage) {
    auto* pEvent = reinterpret_cast<UserEvent*>(lParam);
    if (!pEvent) return true;
    if (pEvent->bPosted) {
      if (!pEvent->pLink) {
        if (pApp) pApp->UserEvent(pEvent->nId, pEvent->nData);
      } else if (pEvent->pLink->IsSet()) {
        pEvent->pLink->Call(reinterpret_cast<void*>(static_cast<intptr_t>(pEvent->nData)));
      }
    }
    delete pEvent->pLink;
    delete pEvent;
  } else if (nMsg == kAppEventMessage) {
    auto* pEvent = reinterpret_cast<AppEvent*>(lParam);
    if (pEvent && pApp) pApp->AppEvent(*pEvent);
    delete pEvent;
  } else {
    return false;
  }
  FlushDeferredReleases();
  return true;
}

// Collects names from execute commands and from the arguments, then posts at most one "Open" and
// one "Print" event. Names sent by another instance come before those of the arguments. The result
// tells which events were due and whether an embedding option was seen.
uint16_t Application::ProcessCommandLine(uint16_t nArgs, const char* const* ppArgs) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return 0;
  GlobalData& r = *pGlobal;
  r.bInCommandLine = 1;
  // Lets other tasks run, so that an instance which has just started this one can open its
  // conversation before the client name is tested.
  win16::Yield();
  if (r.aDDEClientName[0]) {
    // Another instance is talking to this one: what it sends belongs to the command line.
    const uint32_t nStart = win16::GetCurrentTime();
    // HandleAppEventDDE clears the name when the client terminates; the time limit ends the wait
    // for a client that never does.
    while (r.aDDEClientName[0] && win16::GetCurrentTime() - nStart < kAnswerWaitMs)
      ProcessPendingMessage();
    r.aDDEClientName[0] = 0;
  }
  String aOpen = r.pPendingOpen ? *r.pPendingOpen : String();
  String aPrint = r.pPendingPrint ? *r.pPendingPrint : String();
  r.pPendingOpen.reset();
  r.pPendingPrint.reset();

  uint16_t nResult = 0;
  bool bOption = false;
  bool bPrint = false;
  for (uint16_t i = 1; i < nArgs; ++i) {
    const char* pArg = ppArgs[i];
    if (!pArg) continue;
    // The first option ends the names to open for good; later names count only while the latest
    // option begins with p. For the arguments a.txt /p b.txt /x c.txt, a.txt is opened, b.txt
    // printed and c.txt dropped.
    if (pArg[0] == '-' || pArg[0] == '/') {
      bOption = true;
      bPrint = pArg[1] == 'p' || pArg[1] == 'P';
      if (String(pArg + 1).CompareIgnoreCase(String("EMBEDDING"), 9) == COMPARE_EQUAL)
        nResult |= CMDLINE_EMBEDDING;
    } else if (!bOption) {
      AppendLine(aOpen, String(pArg));
    } else if (bPrint) {
      AppendLine(aPrint, String(pArg));
    }
  }
  if (!aOpen.IsEmpty()) {
    PostToTask(r, "Open", aOpen);
    nResult |= CMDLINE_OPEN;
  }
  if (!aPrint.IsEmpty()) {
    PostToTask(r, "Print", aPrint);
    nResult |= CMDLINE_PRINT;
  }
  // From here on HandleExecute posts its commands again instead of adding them to the pending
  // lists.
  r.bInCommandLine = 0;
  return nResult;
}

bool Application::StartProgram(const String& rProgram, const String& rArgs, const String&,
                               ApplicationAddress* pAddress) {
  // The program is started as the system starts it, never through a shell.
  const String aCommand = rProgram + String(" ") + rArgs;
  const uint16_t nResult =
      static_cast<uint16_t>(win16::WinExec(aCommand.GetStr(), win16::SW_SHOWNORMAL));
  // WinExec reports errors as values up to 31. On failure the address gets instance 0, which never
  // compares equal to another address.
  const bool bStarted = nResult > 31;
  if (pAddress) pAddress->nInstance = bStarted ? nResult : 0;
  return bStarted;
}

// Needs a main window, since the answers are addressed to it. Blocks until the partner has
// answered or the time is up, which can take over two minutes when the program has to be started.
// True means that the partner acknowledged the event, not that it has finished handling it.
bool Application::PostAppEvent(const String& rProgram, const ApplicationAddress& rAddress,
                               const String& rEventName, const String& rData, bool bStart,
                               const String* pStartArgs) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return false;
  GlobalData& r = *pGlobal;
  const uint16_t hMain = MainWindowHandle(r);
  if (!hMain) return false;
  const String aService = ServiceNameOfProgram(rProgram);
  const win16::ATOM nService = win16::GlobalAddAtom(aService.GetStr());
  const win16::ATOM nTopic = win16::GlobalAddAtom(kAppEventTopic);
  win16::ATOM nItem = 0;
  // Each return after the atoms are made must go through here, or the global atoms outlive the
  // call. Clearing the partner lets the next conversation accept an answer.
  auto Finish = [&](bool bResult) {
    win16::GlobalDeleteAtom(nService);
    win16::GlobalDeleteAtom(nTopic);
    if (nItem) win16::GlobalDeleteAtom(nItem);
    r.hDDEPartner = 0;
    return bResult;
  };
  r.hDDEPartner = 0;
  const uint16_t hTarget = rAddress.aWindow.IsEmpty()
                               ? kEveryTopLevel
                               : static_cast<uint16_t>(rAddress.aWindow.ToUInt32());
  SendInitiate(hTarget, hMain, nService, nTopic);
  if (!r.hDDEPartner) {
    if (!bStart) return Finish(false);
    ApplicationAddress aStarted = rAddress;
    if (!StartProgram(rProgram, pStartArgs ? *pStartArgs : String(), String(), &aStarted))
      return Finish(false);
    const uint32_t nStart = win16::GetCurrentTime();
    while (win16::GetCurrentTime() - nStart < kStartWaitMs) {
      // The new program's window is not known, so the search is broadcast again and again until
      // its main window exists and answers. Pending messages are handled in between to keep this
      // program responsive.
      SendInitiate(kEveryTopLevel, hMain, nService, nTopic);
      if (r.hDDEPartner) break;
      ProcessPendingMessage();
    }
    if (!r.hDDEPartner) return Finish(false);
  }

  const uint32_t nLen = rData.Len();
  // Four header bytes, the text and its 0: a text of 10 characters takes 15 bytes.
  const uint16_t hBlock = win16::GlobalAlloc(
      win16::GMEM_DDESHARE | win16::GMEM_ZEROINIT | win16::GMEM_MOVEABLE, nLen + 5);
  auto* pPoke = hBlock ? static_cast<win16::DDEPOKE*>(win16::GlobalLock(hBlock)) : nullptr;
  if (!pPoke) {
    if (hBlock) win16::GlobalFree(hBlock);
    return Finish(false);
  }
  // Asks the receiver to free the block after reading it. Once the event is accepted, this side
  // must not touch the block again.
  pPoke->flags = win16::DDE_FRELEASE;
  pPoke->cfFormat = win16::CF_TEXT;
  std::memcpy(pPoke->Value, rData.GetStr(), nLen);
  pPoke->Value[nLen] = 0;
  win16::GlobalUnlock(hBlock);
  nItem = win16::GlobalAddAtom(rEventName.GetStr());
  const uint16_t hPartner = r.hDDEPartner;
  if (!win16::PostMessage(hPartner, win16::WM_DDE_POKE, hMain, win16::MAKELPARAM(hBlock, nItem))) {
    win16::GlobalFree(hBlock);
    return Finish(false);
  }
  // Only a positive answer hands the event over; a refused block stays the sender's.
  intptr_t lAck = 0;
  bool bTaken = false;
  if (AwaitDDE(hMain, win16::WM_DDE_ACK, lAck)) {
    bTaken = (win16::LOWORD(static_cast<uint32_t>(lAck)) & win16::DDE_FACK) != 0;
    win16::GlobalDeleteAtom(win16::HIWORD(static_cast<uint32_t>(lAck)));
    // The answer brought the item atom back and it has just been deleted; the 0 keeps Finish from
    // deleting it a second time.
    nItem = 0;
    if (!bTaken) win16::GlobalFree(hBlock);
  }
  win16::PostMessage(hPartner, win16::WM_DDE_TERMINATE, hMain, 0);
  intptr_t lIgnored = 0;
  // Takes the partner's closing message out of the queue. Left there, it would reach
  // HandleAppEventDDE, which answers every WM_DDE_TERMINATE with another one.
  AwaitDDE(hMain, win16::WM_DDE_TERMINATE, lIgnored);
  return Finish(bTaken);
}

void HandleAppEventDDE(uint16_t hWnd, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return;
  GlobalData& r = *pGlobal;
  switch (nMsg) {
    case win16::WM_DDE_INITIATE: HandleInitiate(r, hWnd, wParam, lParam); break;
    case win16::WM_DDE_TERMINATE:
      r.aDDEClientName[0] = 0;
      win16::PostMessage(wParam, win16::WM_DDE_TERMINATE, hWnd, 0);
      break;
    case win16::WM_DDE_ACK:
      // The first server to answer becomes the partner and later answers do not replace it. This
      // is why PostAppEvent sets the field to 0 before it sends the initiate.
      if (!r.hDDEPartner) {
        r.hDDEPartner = wParam;
        win16::GlobalDeleteAtom(win16::LOWORD(static_cast<uint32_t>(lParam)));
        win16::GlobalDeleteAtom(win16::HIWORD(static_cast<uint32_t>(lParam)));
      }
      break;
    case win16::WM_DDE_POKE: HandlePoke(r, hWnd, wParam, lParam); break;
    case win16::WM_DDE_EXECUTE: HandleExecute(r, hWnd, wParam, lParam); break;
    default: break;
  }
}
