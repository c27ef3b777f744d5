// The application layer's answers to what printing asks of it.
#include "output/printsupport.h"

#include <new>

#include "app/autotimer.h"
#include "app/globaldata.h"
#include "app/idlehandler.h"
#include "app/modalstate.h"
#include "app/timer.h"
#include "app/window.h"
#include "win16.h"

namespace {

// A library timer that calls the printer's link; the link may delete the timer, so nothing of
// it is touched after the call.
template <class Base>
class LinkedPrintTimer final : public PrintTimer {
 public:
  LinkedPrintTimer(uint32_t nTimeoutMs, const Link& rLink) : aLink(rLink) {
    aTimer.SetTimeout(nTimeoutMs);
    aTimer.SetTimeoutHdl(Link::Create<&LinkedPrintTimer::Fired>(this));
  }
  void Start() override { aTimer.Start(); }
  void Stop() override { aTimer.Stop(); }
  bool IsActive() const override { return aTimer.IsActive(); }

 private:
  int32_t Fired(Timer*) {
    const Link aCall = aLink;
    return aCall.Call(this);
  }

  Base aTimer;
  Link aLink;
};

}  // namespace

std::unique_ptr<PrintTimer> CreatePrintTimer(uint32_t nTimeoutMs, bool bAutoRepeat,
                                             const Link& rLink) {
  if (bAutoRepeat)
    return std::unique_ptr<PrintTimer>(new (std::nothrow)
                                           LinkedPrintTimer<AutoTimer>(nTimeoutMs, rLink));
  return std::unique_ptr<PrintTimer>(new (std::nothrow) LinkedPrintTimer<Timer>(nTimeoutMs, rLink));
}

bool ProcessPrintMessage() {
  win16::MSG aMsg;
  if (!win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_NOREMOVE | win16::PM_NOYIELD)) return false;
  // The quit message belongs to the main loop.
  if (aMsg.message == win16::WM_QUIT) return false;
  if (!win16::PeekMessage(&aMsg, 0, 0, 0, win16::PM_REMOVE | win16::PM_NOYIELD)) return false;
  // Accelerators, modeless dialogs and the idle handlers see it as in the main loop.
  DispatchOneMessage(&aMsg);
  return true;
}

uint16_t GetPrintMainWindow() {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && pGlobal->pAppWindow ? pGlobal->pAppWindow->GetWindowHandle() : 0;
}

uint16_t GetPrintDialogParent() {
  const GlobalData* pGlobal = GetGlobalData();
  if (pGlobal && pGlobal->pDefDialogParent)
    if (const uint16_t hParent = pGlobal->pDefDialogParent->GetWindowHandle()) return hParent;
  return GetPrintMainWindow();
}

void EnterPrintModalState() { EnterModalState(nullptr, nullptr); }
void LeavePrintModalState() { LeaveModalState(nullptr, nullptr); }
