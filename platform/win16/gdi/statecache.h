// The state of one API family for the current machine, remembered with its machine: drawing
// calls ask for it many times each, and a lookup by type costs more than a small drawing call.
// A state calls Forget as it goes, so the remembered pointer never outlives it.
#pragma once

#include "win16/machine.h"

namespace win16::gdi {

template <class T>
class CurrentState {
 public:
  static T* Get() {
    Machine* m = Machine::Current();
    if (m == nullptr) return nullptr;
    if (m != machine_) {
      state_ = &m->State<T>();
      machine_ = m;
    }
    return state_;
  }
  static void Forget(const T* state) {
    if (state_ != state) return;
    state_ = nullptr;
    machine_ = nullptr;
  }

 private:
  // As the current machine itself, these are the process's.
  static inline Machine* machine_ = nullptr;
  static inline T* state_ = nullptr;
};

}  // namespace win16::gdi
