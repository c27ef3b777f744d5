// MqManager: the macro runtime's manager object, one per task while the application lives. It
// installs itself as the framework's macro runtime, keeps the additional object factories that
// libraries hand it, and makes macro objects by class name through them. Macros by library name
// ("Library.Module.Sub") are not known here: the runtime runs scripts (MqRunner) only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "mqlib/mqobjectfactory.h"
#include "tavfrm/macroruntime.h"

class MqManager final : public MacroRuntime {
 public:
  MqManager();
  MqManager(const MqManager&) = delete;
  MqManager& operator=(const MqManager&) = delete;
  ~MqManager() override;

  // The task's manager; null while there is none.
  static MqManager* Get();

  // Takes the factory; null adds nothing. Without a manager the factory goes.
  static void AddObjectFactory(std::unique_ptr<MqObjectFactory> pFactory);
  uint16_t GetObjectFactoryCount() const { return static_cast<uint16_t>(aFactories.size()); }
  // An object of the class from the first factory that makes one; null when none does.
  std::shared_ptr<MacroShellObject> CreateObject(const String& rClassName) const;

  uint32_t RunMacro(const String& rName, std::span<const PoolItem* const> aArgs,
                    std::unique_ptr<PoolItem>& rpResult) override;

 private:
  std::vector<std::unique_ptr<MqObjectFactory>> aFactories;
};
