// MacroRuntime: what the framework asks of the macro language's runtime, which lies above it
// and installs itself with the application's macro manager: running a macro by its name
// ("Library.Module.Sub") with items as its arguments. The answer is a macro error code
// (tavfrm/macroerror.h), 0 when the macro ran; its result, when it has one, goes into rpResult.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

class PoolItem;
class String;

class MacroRuntime {
 public:
  virtual ~MacroRuntime();
  virtual uint32_t RunMacro(const String& rName, std::span<const PoolItem* const> aArgs,
                            std::unique_ptr<PoolItem>& rpResult) = 0;
};
