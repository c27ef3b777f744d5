#include "mqlib/mqmanager.h"

#include <new>

#include "tavfrm/frameworkapplication.h"
#include "tavfrm/macroerror.h"
#include "tavfrm/macroshellobject.h"
#include "tavfrm/suitelog.h"

namespace {

MqManager* pTaskManager = nullptr;

}  // namespace

MqObjectFactory::~MqObjectFactory() = default;

MqManager::MqManager() {
  LogSuiteCall("new mq.Manager");
  if (!pTaskManager) pTaskManager = this;
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetMacroManager().SetRuntime(this);
}

MqManager::~MqManager() {
  LogSuiteCall("delete mq.Manager");
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    if (pApp->GetMacroManager().GetRuntime() == this) pApp->GetMacroManager().SetRuntime(nullptr);
  if (pTaskManager == this) pTaskManager = nullptr;
}

MqManager* MqManager::Get() { return pTaskManager; }

void MqManager::AddObjectFactory(std::unique_ptr<MqObjectFactory> pFactory) {
  LogSuiteCall("mq.AddObjectFactory", 0, pFactory ? 1 : 0);
  if (!pFactory || !pTaskManager) return;
  pTaskManager->aFactories.push_back(std::move(pFactory));
}

std::shared_ptr<MacroShellObject> MqManager::CreateObject(const String& rClassName) const {
  for (const auto& p : aFactories)
    if (MacroShellObject* pObject = p->Create(rClassName))
      return std::shared_ptr<MacroShellObject>(pObject);
  return nullptr;
}

uint32_t MqManager::RunMacro(const String&, std::span<const PoolItem* const>,
                             std::unique_ptr<PoolItem>&) {
  return MACRO_ERROR_NOT_FOUND;
}
