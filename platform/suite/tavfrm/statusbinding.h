// StatusBinding: binds one slot of a Bindings to a listener for as long as it lives: the
// listener hears the slot's state soon after the binding is made and after each invalidation.
#pragma once

#include <cstdint>

class Bindings;
class StatusListener;

class StatusBinding {
 public:
  StatusBinding(Bindings& rBindings, uint16_t nSlot, StatusListener& rListener);
  StatusBinding(const StatusBinding&) = delete;
  StatusBinding& operator=(const StatusBinding&) = delete;
  ~StatusBinding();

  uint16_t GetSlot() const { return nSlotId; }
  StatusListener& GetListener() const { return rTarget; }
  // False once unbound, or when the bindings ended first.
  bool IsBound() const { return pBindings != nullptr; }
  void Unbind();

 private:
  friend class Bindings;
  Bindings* pBindings;
  uint16_t nSlotId;
  StatusListener& rTarget;
};
