// The child factory: the object of the class that a child resource's type names, built with
// that class's resource constructor. Each class enters its constructor where it is built; a
// type nobody entered yields no object.
#pragma once

#include <new>

#include "foundation/resourceid.h"
#include "foundation/windowtype.h"

class Window;

using WindowConstructor = Window* (*)(Window* pParent, const ResourceId& rResId);

// False for a type that the factory does not build from resources.
bool RegisterWindowConstructor(WindowType eType, WindowConstructor pConstruct);
// The constructor entered for a type; null for none.
WindowConstructor GetWindowConstructor(WindowType eType);
// Null for an unknown type or when the object cannot be allocated.
Window* CreateChildFromResource(Window* pParent, WindowType eType, const ResourceId& rResId);

// The factory's constructor of a class: its resource constructor.
template <class T>
Window* ConstructControl(Window* pParent, const ResourceId& rResId) {
  return new (std::nothrow) T(pParent, rResId);
}
