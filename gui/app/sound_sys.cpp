/*
 * Drives MCI for a sound: the command entry of MMSYSTEM is bound once per task, and every command
 * goes through Send, which names the sound's hidden window as the callback. The device is opened
 * on demand by Play or Length, and Close forgets both its id and the playing and paused states.
 * MCI reports completion to the window as MM_MCINOTIFY; the window procedure finds the SoundImpl
 * in the window's extra bytes and calls Completed, which restarts a loop if needed and then calls
 * Notify.
 */
#include <new>

#include "app/globaldata.h"
#include "app/soundimpl.h"
#include "win16.h"

namespace {

constexpr win16::MCIERROR kNoModule = 306;
constexpr char kClassName[] = "SoundWin";

// The task's binding, made on first use: the module and its entry, and the window class.
SoundModule* Binding() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return nullptr;
  if (!pData->pSoundModule) {
    // The record is kept even if the library fails to load, so the load is not tried again and
    // Send sees a null command entry.
    pData->pSoundModule.reset(new (std::nothrow) SoundModule);
    if (!pData->pSoundModule) return nullptr;
    const win16::HINSTANCE hModule = win16::LoadLibrary("MMSYSTEM.DLL");
    // In 16-bit Windows a LoadLibrary result below 32 is an error code, not a module.
    if (hModule >= 32) {
      pData->pSoundModule->hModule = hModule;
      pData->pSoundModule->pSendCommand =
          reinterpret_cast<void*>(win16::GetProcAddress(hModule, "mciSendCommand"));
    }
    win16::WNDCLASS wc;
    wc.lpfnWndProc = [](win16::HWND hWnd, win16::UINT nMsg, win16::WPARAM wParam,
                        win16::LPARAM lParam) -> win16::LRESULT {
      if (nMsg == win16::MM_MCINOTIFY) {
        // The long holds 0 until MakeWindow stores the object and again once DestroyWindow clears
        // it, so the null test covers both ends of the window's life.
        auto* pImpl = reinterpret_cast<SoundImpl*>(win16::GetWindowLong(hWnd, 0));
        if (pImpl) pImpl->Completed(wParam);
      }
      return win16::DefWindowProc(hWnd, nMsg, wParam, lParam);
    };
    wc.cbWndExtra = sizeof(win16::LONG);
    wc.hInstance = pData->aFoundation.hInstance;
    wc.lpszClassName = kClassName;
    win16::RegisterClass(&wc);
  }
  return pData->pSoundModule.get();
}

}  // namespace

void FreeSoundModule(std::unique_ptr<SoundModule>& rpModule) {
  if (!rpModule) return;
  if (rpModule->hModule >= 32) win16::FreeLibrary(rpModule->hModule);
  GlobalData* pData = GetGlobalData();
  // Windows refuses to unregister a class that still has windows, so the sounds must be gone by
  // now.
  if (pData) win16::UnregisterClass(kClassName, pData->aFoundation.hInstance);
  rpModule.reset();
}

SoundImpl* SoundImpl::Make(Sound* pSound) {
  auto* pImpl = new (std::nothrow) SoundImpl(pSound);
  if (!pImpl) return nullptr;
  // Must precede MakeWindow, because it registers the class that the window is made from. Neither
  // result stops the construction.
  Binding();
  pImpl->MakeWindow();
  return pImpl;
}

bool SoundImpl::MakeWindow() {
  GlobalData* pData = GetGlobalData();
  const win16::HINSTANCE hInstance = pData ? pData->aFoundation.hInstance : win16::HINSTANCE{0};
  hWnd = win16::CreateWindow(kClassName, "Sound", 0, 0, 0, 0, 0, 0, 0, hInstance, nullptr);
  if (hWnd != 0) win16::SetWindowLong(hWnd, 0, reinterpret_cast<intptr_t>(this));
  return hWnd != 0;
}

void SoundImpl::DestroyWindow() {
  if (hWnd == 0) return;
  // Cleared before the window goes, so a message during destruction no longer reaches this object.
  win16::SetWindowLong(hWnd, 0, 0);
  win16::DestroyWindow(hWnd);
  hWnd = 0;
}

SoundImpl::~SoundImpl() {
  // The device is closed while its callback window still exists.
  if (bOpen) Close(false);
  DestroyWindow();
}

uint32_t SoundImpl::Send(uint16_t nMessage, uint32_t nFlags, void* pParams) {
  SoundModule* pModule = Binding();
  // SoundErrorOf turns this result into error 9.
  if (!pModule || !pModule->pSendCommand) return kNoModule;
  auto pSend = reinterpret_cast<win16::LPFNMCISENDCOMMAND>(pModule->pSendCommand);
  // Every parameter block starts with the callback window.
  *static_cast<win16::DWORD*>(pParams) = hWnd;
  return pSend(nDeviceId, nMessage, nFlags, reinterpret_cast<intptr_t>(pParams));
}

uint32_t SoundImpl::Open() {
  bOpen = false;
  bNameChanged = false;
  win16::MCI_OPEN_PARMS aOpen;
  aOpen.lpstrElementName = aFileName.GetStr();
  nDeviceId = 0;
  const uint32_t nResult = Send(win16::MCI_OPEN, win16::MCI_OPEN_ELEMENT | win16::MCI_WAIT, &aOpen);
  if (nResult != 0) return nResult;
  nDeviceId = aOpen.wDeviceID;
  bOpen = true;
  win16::MCI_SET_PARMS aSet;
  aSet.dwTimeFormat = win16::MCI_FORMAT_MILLISECONDS;
  // Start, end and length are all handled in milliseconds, so the format is set before any other
  // command uses them.
  Send(win16::MCI_SET, win16::MCI_SET_TIME_FORMAT | win16::MCI_WAIT, &aSet);
  return 0;
}

bool SoundImpl::Close(bool bAsync) {
  uint32_t nResult = 0;
  if (bOpen) {
    // The states are reset even if MCI refuses the close, so the object counts as closed either
    // way and the next Play opens afresh. The id is cleared only after Send, which still needs it.
    bOpen = false;
    win16::MCI_GENERIC_PARMS aClose;
    nResult = Send(win16::MCI_CLOSE, bAsync ? win16::MCI_NOTIFY : win16::MCI_WAIT, &aClose);
    nDeviceId = 0;
  }
  bPaused = false;
  bPlaying = false;
  if (nResult != 0) nError = SoundErrorOf(nResult);
  return nResult == 0;
}

bool SoundImpl::Play(bool bAsync) {
  // The old file's device is closed first, which also clears bPlaying; otherwise the next line
  // would answer true for the old sound.
  if (bNameChanged) Close(false);
  if (bPlaying) return true;
  nError = 0;
  uint32_t nResult = 0;
  if (!bOpen) {
    nResult = Open();
  } else if (!bPaused) {
    win16::MCI_SEEK_PARMS aSeek;
    aSeek.dwTo = 0;
    nResult = Send(win16::MCI_SEEK, win16::MCI_TO | win16::MCI_WAIT, &aSeek);
  }
  if (nResult != 0) {
    nError = SoundErrorOf(nResult);
    return false;
  }
  bPlaying = false;
  bPaused = false;
  win16::MCI_PLAY_PARMS aPlay;
  uint32_t nFlags = win16::MCI_NOTIFY;
  if (!bAsync) nFlags |= win16::MCI_WAIT;
  // With a start of 0 no MCI_FROM is sent, and playing begins at the device's current position.
  // Likewise the initial end of 0xFFFFFFFF means no MCI_TO, so it runs to the end of the file.
  if (nStartMs != 0) {
    nFlags |= win16::MCI_FROM;
    aPlay.dwFrom = nStartMs;
  }
  if (nEndMs != 0xFFFFFFFF) {
    nFlags |= win16::MCI_TO;
    aPlay.dwTo = nEndMs;
  }
  nResult = Send(win16::MCI_PLAY, nFlags, &aPlay);
  if (nResult != 0) {
    nError = SoundErrorOf(nResult);
    return false;
  }
  bPlayAsync = bAsync;
  // A waiting play is already over when Send returns, so only an asynchronous one is marked as
  // playing.
  if (bAsync) bPlaying = true;
  return true;
}

bool SoundImpl::Pause(bool bAsync) {
  if (bOpen && bPlaying) {
    win16::MCI_GENERIC_PARMS aPause;
    const uint32_t nResult =
        Send(win16::MCI_PAUSE, win16::MCI_NOTIFY | (bAsync ? 0 : win16::MCI_WAIT), &aPause);
    if (nResult == 0) {
      bPaused = true;
      // With bPlaying off, a completion that arrives later does not restart a loop.
      bPlaying = false;
    } else {
      nError = SoundErrorOf(nResult);
    }
  }
  // Also true for a sound that was paused before; false when nothing was playing or MCI refused.
  return bPaused;
}

Time SoundImpl::Length() {
  if (bNameChanged) Close(false);
  const bool bWasOpen = bOpen;
  uint32_t nResult = bOpen ? 0 : Open();
  win16::MCI_STATUS_PARMS aStatus;
  if (nResult == 0) {
    aStatus.dwItem = win16::MCI_STATUS_LENGTH;
    nResult = Send(win16::MCI_STATUS, win16::MCI_STATUS_ITEM | win16::MCI_WAIT, &aStatus);
  }
  // A device opened just for this question is closed again; one that was open before stays as it
  // was.
  if (!bWasOpen && bOpen) Close(false);
  if (nResult != 0) {
    nError = SoundErrorOf(nResult);
    return Time(0, 0, 0, 0);
  }
  // Open set the format to milliseconds, so a length of 65250 becomes 1 min, 5 s and 25
  // hundredths.
  return SoundTime(aStatus.dwReturn);
}

void SoundImpl::Completed(uint16_t nOutcome) {
  switch (nOutcome) {
    case win16::MCI_NOTIFY_FAILURE: nNotifyResult = SOUND_NOTIFY_FAILED; break;
    case win16::MCI_NOTIFY_SUCCESSFUL:
      nNotifyResult = SOUND_NOTIFY_DONE;
      if (bPlaying) {
        // Must be off before Play, which returns at once while bPlaying is set. As the restart
        // comes before Notify, the handler of a looping sound normally finds it playing again.
        bPlaying = false;
        if (bLoop && bPlayAsync) Play(true);
      }
      break;
    case win16::MCI_NOTIFY_ABORTED: nNotifyResult = SOUND_NOTIFY_ABORTED; break;
    // Other outcomes, such as a notification superseded by a newer one, change nothing and do not
    // reach Notify.
    default: return;
  }
  pSound->Notify();
}

void Sound::Beep(uint16_t nKind) {
  // An unknown kind keeps 0, which is MB_OK, the default beep.
  win16::UINT nAlert = 0;
  switch (nKind) {
    case SOUND_INFO: nAlert = win16::MB_ICONASTERISK; break;
    case SOUND_WARNING: nAlert = win16::MB_ICONEXCLAMATION; break;
    case SOUND_ERROR: nAlert = win16::MB_ICONHAND; break;
    case SOUND_QUERY: nAlert = win16::MB_ICONQUESTION; break;
    default: break;
  }
  win16::MessageBeep(nAlert);
}
