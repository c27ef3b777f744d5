// ChildWindowRegistration: a child window the framework can show on request (the hyperlink bar,
// 10360): its creation function, its id and its flags.
#pragma once

#include <cstdint>

class Bindings;
class ChildWindow;
class Window;

// Makes the child window's wrapper in the parent; null when it cannot.
using ChildWindowCreateFunc = ChildWindow* (*)(Window* pParent, uint16_t nId, Bindings* pBindings,
                                               void* pInfo);

struct ChildWindowRegistration {
  ChildWindowCreateFunc pCreate = nullptr;
  uint16_t nId = 0;
  uint8_t nFlags = 0;
};
