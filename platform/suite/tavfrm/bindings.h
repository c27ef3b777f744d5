// Bindings: the slot-state cache of a dispatcher and the listeners bound to slots.
//
// A state is asked of the dispatcher (its interceptors, then the shell that serves the slot) the
// first time it is wanted and kept until the slot is invalidated: one slot, every slot, or every
// slot a shell serves. After an invalidation the listeners bound to the slot hear the new state
// once: from the message loop (one posted update for all the changes made before it runs), or,
// while an update bracket is open, when the outermost bracket closes. Update tells them at once.
// Changing the dispatcher's shells or interceptors invalidates every slot.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Dispatcher;
class PoolItem;
class Shell;
class SlotInterceptor;
class StatusBinding;
struct UserEvent;

class Bindings {
 public:
  explicit Bindings(Dispatcher& rDispatcher);
  Bindings(const Bindings&) = delete;
  Bindings& operator=(const Bindings&) = delete;
  // The bindings still bound are let go.
  ~Bindings();

  Dispatcher& GetDispatcher() const { return rOwner; }

  // The slot's state code (kotlib/itemstate.h); ppState receives the state item kept for it
  // (null for none), valid until the slot is invalidated.
  uint16_t QueryState(uint16_t nSlot, const PoolItem** ppState = nullptr);
  void Invalidate(uint16_t nSlot);
  void InvalidateAll();
  void InvalidateShell(const Shell& rShell);

  // The update bracket; brackets nest.
  void EnterUpdate() { ++nUpdateLevel; }
  void LeaveUpdate();
  bool IsInUpdate() const { return nUpdateLevel != 0; }
  // Tells the listeners of every changed bound slot now.
  void Update();

  // Interceptors of the dispatcher.
  void RegisterInterceptor(SlotInterceptor& rInterceptor);
  void UnregisterInterceptor(SlotInterceptor& rInterceptor);

  uint16_t GetBindingCount() const { return static_cast<uint16_t>(aBindings.size()); }
  // Whether the state of the slot is kept (asked and not invalidated since).
  bool IsCached(uint16_t nSlot) const;

 private:
  friend class StatusBinding;
  struct Entry {
    uint16_t nState = 0;
    std::unique_ptr<PoolItem> pState;
  };

  void Bind(StatusBinding& rBinding);
  void Unbind(StatusBinding& rBinding);
  bool IsBound(uint16_t nSlot) const;
  void MarkChanged(uint16_t nSlot);
  void ScheduleUpdate();
  int32_t UpdateLater(void*);

  Dispatcher& rOwner;
  std::map<uint16_t, Entry> aCache;
  std::vector<StatusBinding*> aBindings;
  std::vector<uint16_t> aChanged;  // bound slots whose listeners are to hear again
  uint16_t nUpdateLevel = 0;
  UserEvent* pUpdateEvent = nullptr;
};
