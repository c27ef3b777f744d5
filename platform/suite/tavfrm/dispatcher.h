// Dispatcher: runs slots on a chain of shells (the application's shell part at the bottom, the
// shells of the current document and view above it; the last pushed is asked first), after
// its interceptors, and answers their states; its Bindings keep the states.
//
// Execute runs at once or later as the call mode says (tavfrm/callmode.h); a later call is a
// user event of the application, run from the message loop in posting order (one that cannot
// be posted, or whose arguments cannot be copied, is not run). Its arguments are items, ending
// at the first null, or an item set.
//
// Macros reach slots by name or id: in the interfaces of the shell chain, top first, or in one
// interface with the shell the macro object stands for (which may be null: the slot's function
// gets the null shell). The call's arguments go into the request under the formal arguments'
// ids, as items of the arguments' value types (a slot without formal arguments takes one value
// under its own id, as a property is set); the request's return value is the call's result.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "tavfrm/bindings.h"

class CallLog;
class ItemPool;
class ItemSet;
class PoolItem;
class Request;
class Shell;
class SlotInterceptor;
class SlotInterface;
class String;
struct SlotRecord;
struct SlotValueMember;
struct UserEvent;

// What a macro name or id reaches.
struct MacroSlot {
  Shell* pShell = nullptr;
  const SlotRecord* pSlot = nullptr;
  const SlotValueMember* pMember = nullptr;
};

class Dispatcher {
 public:
  // Request items are made over the pool; the log, when given, records the calls.
  explicit Dispatcher(const ItemPool& rPool, CallLog* pLog = nullptr);
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  // Calls still waiting are dropped; shells and interceptors are let go.
  ~Dispatcher();

  Bindings& GetBindings() { return aBindings; }
  const ItemPool& GetPool() const { return rItemPool; }

  // A shell is on the chain once; pushing it again moves it to the top.
  void Push(Shell& rShell);
  void Pop(Shell& rShell);
  uint16_t GetShellCount() const { return static_cast<uint16_t>(aShells.size()); }
  // Level 0 is the top; null past the bottom.
  Shell* GetShell(uint16_t nLevel) const;
  // The shell of the chain that serves the slot and its record; null when none does.
  Shell* FindShell(uint16_t nSlot, const SlotRecord** ppSlot = nullptr) const;

  void RegisterInterceptor(SlotInterceptor& rInterceptor);
  void UnregisterInterceptor(SlotInterceptor& rInterceptor);

  // The result item of a call at once (null for none, and for a call later).
  std::unique_ptr<PoolItem> Execute(uint16_t nSlot, uint16_t nCallMode,
                                    std::initializer_list<const PoolItem*> aArgs);
  std::unique_ptr<PoolItem> Execute(uint16_t nSlot, uint16_t nCallMode,
                                    const ItemSet* pArgs = nullptr);
  // Runs the request at once; false when nothing served its slot.
  bool Execute(Request& rRequest);
  // Calls waiting to run later; CancelLater drops them.
  uint16_t GetLaterCount() const { return static_cast<uint16_t>(aLater.size()); }
  void CancelLater();

  // Asks the state now (Bindings keeps it): interceptors, then the shell that serves the slot.
  // 0 when nothing serves it, 1 disabled, 32 its usual state, 48 available with rpState.
  uint16_t QueryState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState);

  // Macro-facing dispatch. The finders answer false when nothing matches; slots without a
  // macro name are found by id only.
  [[nodiscard]] bool FindMacroSlot(const String& rName, MacroSlot& rFound) const;
  [[nodiscard]] bool FindMacroSlot(uint16_t nSlot, MacroSlot& rFound) const;
  [[nodiscard]] static bool FindMacroSlot(const SlotInterface& rInterface, Shell* pShell,
                                          const String& rName, MacroSlot& rFound);
  [[nodiscard]] static bool FindMacroSlot(const SlotInterface& rInterface, Shell* pShell,
                                          uint16_t nSlot, MacroSlot& rFound);
  // Runs the slot with the arguments (null entries: left out); answers a macro error code
  // (tavfrm/macroerror.h) and the result in rpResult.
  uint32_t CallMacroSlot(const MacroSlot& rSlot, std::span<const PoolItem* const> aArgs,
                         std::unique_ptr<PoolItem>& rpResult);
  // Reads the slot's value: the item its state function puts under its id.
  uint32_t GetMacroSlotValue(const MacroSlot& rSlot, std::unique_ptr<PoolItem>& rpResult);

 private:
  struct Later {
    int32_t nKey;
    std::unique_ptr<Request> pRequest;
    UserEvent* pEvent;
  };

  std::unique_ptr<ItemSet> MakeArgs(std::span<const PoolItem* const> aItems) const;
  std::unique_ptr<PoolItem> Dispatch(std::unique_ptr<Request> pRequest);
  int32_t RunLater(void* pKey);
  void Record(const char* pStep, uint32_t nId, uint32_t nValue) const;

  const ItemPool& rItemPool;
  CallLog* pCallLog;
  std::vector<Shell*> aShells;                 // bottom first
  std::vector<SlotInterceptor*> aInterceptors;  // oldest first
  std::vector<Later> aLater;
  int32_t nNextKey = 1;
  Bindings aBindings;  // last: it asks the rest while it ends
};
