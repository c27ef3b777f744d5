#include "app/application.h"

#include <new>

#include "app/globaldata.h"
#include "app/look3d.h"
#include "foundation/resourcemanager.h"
#include "kutils/international.h"
#include "kutils/string.h"

Application::~Application() = default;

void Application::Exception(uint16_t nCode) {
  if (nCode >= EXC_IGNORED_FIRST && nCode <= EXC_IGNORED_LAST) return;
  Abort(String());
}

Application* Application::GetApplication() {
  GlobalData* pData = GetGlobalData();
  return pData ? pData->pApplication : nullptr;
}

void ReportException(uint16_t nCode) {
  if (Application* pApplication = Application::GetApplication()) pApplication->Exception(nCode);
}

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
  if (pData->aOutput.pInternational)
    pData->aFoundation.nLanguage = pData->aOutput.pInternational->GetLanguage();
}

void Application::Enable3DControls() {
  GlobalData* pData = GetGlobalData();
  if (!pData || !pData->aFoundation.b3DColors) return;
  pData->b3DLook = 1;
  Enable3DLook(false);
}

void Application::Disable3DControls() {
  if (GlobalData* pData = GetGlobalData()) pData->b3DLook = 0;
}

bool Application::Are3DControlsEnabled() {
  const GlobalData* pData = GetGlobalData();
  return pData && pData->b3DLook;
}

void Application::Abort(const String& rMessage) {
  if (GlobalData* pData = GetGlobalData()) {
    // The resource data goes with its libraries; the caches and pens follow with their owners.
    if (pData->b3DLookInstalled) Disable3DLook();
    pData->aFoundation.pResourceData.reset();
  }
  EndProgram(rMessage);
}
