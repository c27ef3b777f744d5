// ChildWindowRegistration: a child window the framework can show on request (the hyperlink bar,
// 10360): its creation function, its id, its flag byte, and fields the framework keeps for its
// own use, which a registration leaves at their neutral values.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class Bindings;
class ChildWindow;
class Window;
struct ChildWindowInfo;

// Makes the child window's wrapper in the parent; pInfo is the window's saved info (null for
// none). Null when it cannot.
using ChildWindowCreateFunc = ChildWindow* (*)(Window* pParent, uint16_t nId, Bindings* pBindings,
                                               ChildWindowInfo* pInfo);

struct ChildWindowRegistration {
  ChildWindowRegistration() = default;
  ChildWindowRegistration(ChildWindowCreateFunc pNewCreate, uint16_t nNewId, uint8_t nNewFlags)
      : pCreate(pNewCreate), nId(nNewId), nFlags(nNewFlags) {}

  ChildWindowCreateFunc pCreate = nullptr;
  uint16_t nId = 0;
  uint8_t nFlags = 0;
  uint32_t nReserved = 0;
  String aReserved;
  int16_t nReservedPos = -1;
};
