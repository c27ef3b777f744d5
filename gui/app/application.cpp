#include "app/application.h"

#include <new>

#include "app/globaldata.h"
#include "foundation/resourcemanager.h"
#include "international.h"
#include "string.h"

Application::~Application() = default;

void Application::Exception(uint16_t nCode) {
  if (nCode >= EXC_IGNORED_FIRST && nCode <= EXC_IGNORED_LAST) return;
  Abort(String());
}

Application* Application::GetApplication() {
  GlobalData* pData = GetGlobalData();
  return pData ? pData->pApplication : nullptr;
}

International* Application::GetInternational() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return nullptr;
  if (!pData->pInternational) pData->pInternational = new (std::nothrow) International();
  return pData->pInternational;
}

void Application::SetInternational(const International& rInternational) {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  if (pData->pInternational)
    *pData->pInternational = rInternational;
  else
    pData->pInternational = new (std::nothrow) International(rInternational);
  if (pData->pInternational) pData->nLanguage = pData->pInternational->GetLanguage();
}

void Application::Abort(const String& rMessage) {
  if (GlobalData* pData = GetGlobalData()) {
    // The resource data goes with its libraries; the caches and pens follow with their owners.
    ResourceManagerData* pResData = pData->pResourceData;
    pData->pResourceData = nullptr;
    DestroyResourceManagerData(pResData);
  }
  EndProgram(rMessage);
}
