/*
 * Gives the program one access point to its library-wide state and supplies default reactions to
 * events. Most of the functions read or write the single GlobalData record and fall back to null,
 * 0, false or an empty text when there is none. Objects such as the international settings, the
 * fonts and the name are created when first needed and then assigned in place. Abort takes the
 * graphics caches and resources down in a fixed order before it ends the program.
 */
#include "app/application.h"

#include <new>

#include "app/globaldata.h"
#include "app/look3d.h"
#include "app/systemlook.h"
#include "app/systemwindowevents.h"
#include "app/window.h"
#include "app/windowdispatch.h"
#include "foundation/brushcache.h"
#include "foundation/color.h"
#include "foundation/dccache.h"
#include "foundation/font.h"
#include "foundation/fontcache.h"
#include "foundation/pencache.h"
#include "foundation/resourcemanager.h"
#include "kutils/international.h"
#include "kutils/string.h"
#include "output/virtualdevice.h"

Application::~Application() = default;

// Leaves the decision to the main window's OnClose. With no main window, or one that does not
// handle system window events, nothing objects and the answer is true.
bool Application::QueryExit() {
  auto* pMain = dynamic_cast<SystemWindowEvents*>(GetMainWindow());
  return pMain ? pMain->OnClose() : true;
}

// These bodies are empty, so an event that DeliverPostedEvent hands to this class itself has no
// effect.
void Application::SettingsChanged(uint16_t, const uint32_t*) {}
void Application::AppEvent(const ::AppEvent&) {}
void Application::UserEvent(uint32_t, int32_t) {}
void Application::ContextHelpStarted() {}
void Application::ContextHelpEnded() {}
void Application::ShowHelpStatus(const String&) {}
void Application::HideHelpStatus() {}
void Application::FocusChanged() {}

void Application::GetResourceOptions(uint16_t&) {}

// Codes from EXC_IGNORED_FIRST to EXC_IGNORED_LAST, both included, are passed over; any other code
// ends the program without a message.
void Application::Exception(uint16_t nCode) {
  if (nCode >= EXC_IGNORED_FIRST && nCode <= EXC_IGNORED_LAST) return;
  Abort(String());
}

Application* Application::GetApplication() {
  GlobalData* pData = GetGlobalData();
  return pData ? pData->pApplication : nullptr;
}

// With no application object the code is dropped and the program is not ended.
void ReportException(uint16_t nCode) {
  if (Application* pApplication = Application::GetApplication()) pApplication->Exception(nCode);
}

// Created on the first call and owned by GlobalData, so callers must not delete it. Null without
// global data or when memory runs out.
International* Application::GetInternational() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return nullptr;
  if (!pData->aOutput.pInternational)
    pData->aOutput.pInternational.reset(new (std::nothrow) International());
  return pData->aOutput.pInternational.get();
}

void Application::SetInternational(const International& rInternational) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  if (pData->aOutput.pInternational)
    *pData->aOutput.pInternational = rInternational;
  else
    pData->aOutput.pInternational.reset(new (std::nothrow) International(rInternational));
  // The foundation layer keeps its own copy of the language, which has to follow each change made
  // here.
  if (pData->aOutput.pInternational)
    pData->aFoundation.nLanguage = pData->aOutput.pInternational->GetLanguage();
}

void Application::Enable3DControls() {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->aFoundation.b3DColors) return;
  pData->b3DLook = 1;
  Enable3DLook(false);
}

// Clears the flag only; what Enable3DLook set up is taken down in Abort.
void Application::Disable3DControls() {
  if (GlobalData* pData = GetGlobalData()) pData->b3DLook = 0;
}

bool Application::Are3DControlsEnabled() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->b3DLook;
}

Window* Application::GetMainWindow() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pAppWindow : nullptr;
}

// Besides storing the font this measures it on a virtual device and derives the average character
// width, the character height and the control font, so the font should be changed through here and
// not in the global data.
void Application::SetAppFont(const Font& rFont) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  FoundationData& f = pData->aFoundation;
  if (f.pAppFont)
    *f.pAppFont = rFont;
  else
    f.pAppFont.reset(new (std::nothrow) Font(rFont));
  VirtualDevice aScreen;
  aScreen.SetFont(rFont);
  const Size aSample = aScreen.GetTextSize(String("aemnnxEM"));
  // The divisor is the length of the sample text, 8 characters, and must change with it. A width
  // of 56 gives 7, which the weight test below may raise to 8; a width of 64 gives 8 and stays.
  f.nAvgCharWidth = aSample.Width() / 8;
  f.nCharHeight = aSample.Height();
  // Thin fonts measure narrow; their dialogs get one pixel more per character.
  if (rFont.GetWeight() < 8 && f.nAvgCharWidth < 8) ++f.nAvgCharWidth;
  // The control font is the same font with button colours. It is overwritten as a whole each time,
  // so its two colours have to be set again afterwards.
  if (f.pControlFont)
    *f.pControlFont = rFont;
  else
    f.pControlFont.reset(new (std::nothrow) Font(rFont));
  if (f.pControlFont) {
    f.pControlFont->SetColor(Color(COL_BUTTONTEXT));
    f.pControlFont->SetFillColor(Color(COL_BUTTONFACE));
  }
  if (pData->nAppFontSize == 12) pData->nAppFontSize = 10;
}

const Font* Application::GetAppFont() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->aFoundation.pAppFont.get() : nullptr;
}

void Application::SetAppName(const String& rName) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  if (pData->pAppName)
    *pData->pAppName = rName;
  else
    pData->pAppName.reset(new (std::nothrow) String(rName));
}

String Application::GetAppName() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return String();
  if (!pData->pAppName) pData->pAppName.reset(new (std::nothrow) String());
  return pData->pAppName ? *pData->pAppName : String();
}

void Application::SetHelp(Help* pHelp) {
  if (GlobalData* pData = GetGlobalData()) pData->pHelp = pHelp;
}

Help* Application::GetHelp() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->pHelp : nullptr;
}

void Application::EnableAutoHelpId(bool bOn) {
  if (GlobalData* pData = GetGlobalData()) pData->bAutoHelpId = bOn ? 1 : 0;
}
bool Application::IsAutoHelpIdEnabled() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->bAutoHelpId;
}
bool Application::GetHelpFlag() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->bHelpFlag;
}
void Application::SetOwnModalLoop(bool bOn) {
  if (GlobalData* pData = GetGlobalData()) pData->bOwnModalLoop = bOn ? 1 : 0;
}
bool Application::IsOwnModalLoop() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->bOwnModalLoop;
}
void Application::SetHostValue(uint32_t nValue) {
  if (GlobalData* pData = GetGlobalData()) pData->nHostValue = nValue;
}
uint32_t Application::GetHostValue() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->nHostValue : 0;
}
bool Application::IsInModalMode() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->nModalCount;
}
uint16_t Application::GetLoopCount() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->nLoopCount : 0;
}
bool Application::IsMDIMode() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->bMDIMode;
}
uint16_t Application::GetWorkWindowCount() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->nWorkWindows : 0;
}
uint16_t Application::GetVisibleWorkWindowCount() {
  const GlobalData* pData = GetGlobalData();
  return pData ? pData->nVisibleWorkWindows : 0;
}

// pRecord must point to three words. They replace the current settings, and a broadcast follows
// only if at least one bit differs from before.
void Application::SetSettings(const uint32_t* pRecord) {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pRecord) return;
  EnsureSettings();
  if (!pData->pSettings) return;
  const SettingsRecord aOld = *pData->pSettings;
  for (int n = 0; n < 3; ++n) pData->pSettings->aWords[n] = pRecord[n];
  // Runs before the comparison, so that anything it alters in the new words is part of the
  // reported changes.
  EnsureSettings();
  uint32_t aChanges[3];
  bool bChanged = false;
  for (int n = 0; n < 3; ++n) {
    // The exclusive or leaves a 1 for each bit that changed: 5 before and 6 now give 3.
    aChanges[n] = aOld.aWords[n] ^ pData->pSettings->aWords[n];
    bChanged = bChanged || aChanges[n];
  }
  if (bChanged) BroadcastSettingsChanged(SETTINGS_RECORD, aChanges);
}

// Points into the live record, not to a copy, so later changes show through it. Null when there is
// no record.
const uint32_t* Application::GetSettings() {
  EnsureSettings();
  const GlobalData* pData = GetGlobalData();
  return pData && pData->pSettings ? pData->pSettings->aWords : nullptr;
}

void Application::Abort(const String& rMessage) {
  if (GlobalData* pData = GetGlobalData()) {
    // What must not outlive the task: the caches go before the system-colour pens and
    // brushes they share, then the 3D look and the resource data with its libraries.
    FoundationData& f = pData->aFoundation;
    f.pDCCache.reset();
    f.pPenCache.reset();
    f.pBrushCache.reset();
    f.pFontCache.reset();
    DeleteSystemColorObjects();
    if (pData->b3DLookInstalled) Disable3DLook();
    f.pResourceData.reset();
  }
  // Stands outside the block, so the program also ends when there is no global data to take down.
  EndProgram(rMessage);
}
