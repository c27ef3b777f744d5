// An atom table: counted names under 16-bit atoms, compared ignoring case. The machine has
// one global table and one local table per task.
#pragma once

#include <map>
#include <string>

#include "win16/kernel.h"
#include "win16/machine.h"

namespace win16 {

class AtomTable {
 public:
  ATOM Add(LPCSTR name);
  ATOM Find(LPCSTR name) const;
  ATOM Delete(ATOM atom);
  UINT GetName(ATOM atom, LPSTR buffer, INT size) const;

 private:
  struct Entry {
    std::string name;
    UINT count = 0;
  };
  // An integer atom named by the pointer value or by "#digits"; 0 when the name is a string.
  static bool IntegerAtom(LPCSTR name, ATOM& atom);

  std::map<ATOM, Entry> entries_;
};

struct AtomTables : MachineState {
  explicit AtomTables(Machine&) {}
  void OnTaskEnded(HTASK hTask) override { local.erase(hTask); }

  AtomTable global;
  std::map<HTASK, AtomTable> local;
};

}  // namespace win16
