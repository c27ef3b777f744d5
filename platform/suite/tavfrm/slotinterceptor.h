// SlotInterceptor: an object that answers slots before the shells of a dispatcher do, while it
// is registered there (a grid with the focus takes over save and undo). The newest registered
// is asked first. It leaves its dispatcher when it ends.
#pragma once

#include <cstdint>
#include <memory>

class Dispatcher;
class PoolItem;
class Request;

class SlotInterceptor {
 public:
  SlotInterceptor() = default;
  SlotInterceptor(const SlotInterceptor&) = delete;
  SlotInterceptor& operator=(const SlotInterceptor&) = delete;
  virtual ~SlotInterceptor();

  // True when it handled the slot: the shells are not asked then.
  virtual bool Execute(uint16_t nSlot, Request& rRequest) = 0;
  // The state code it answers (kotlib/itemstate.h): 0 when it leaves the slot to the shells, 1
  // disabled, 32 the slot's usual state, 48 available with the state item in rpState.
  virtual uint16_t GetState(uint16_t nSlot, std::unique_ptr<PoolItem>& rpState) = 0;

  bool IsRegistered() const { return pDispatcher != nullptr; }

 private:
  friend class Dispatcher;
  Dispatcher* pDispatcher = nullptr;
};
