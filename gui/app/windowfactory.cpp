#include "app/windowfactory.h"

#include <new>

#include "app/control.h"
#include "app/window.h"

namespace {

constexpr uint16_t kFirstType = 309;
constexpr uint16_t kLastType = 373;

// The types that child resources may have; the others (fixed lines, scroll-bar boxes, docking
// windows, tab pages, ...) yield no object.
bool IsFactoryType(uint16_t n) {
  if (n == 309) return true;
  if (n >= 324 && n <= 343) return true;
  if (n >= 345 && n <= 349) return true;
  if (n >= 351 && n <= 365) return true;
  return n == 369 || n == 371 || n == 373;
}

template <class T>
Window* Construct(Window* pParent, const ResourceId& rResId) {
  return new (std::nothrow) T(pParent, rResId);
}

// Library-wide: code, the same for every task.
WindowConstructor aConstructors[kLastType - kFirstType + 1] = {};

void EnterOwnClasses() {
  aConstructors[309 - kFirstType] = &Construct<Window>;
  aConstructors[324 - kFirstType] = &Construct<Control>;
}

}  // namespace

bool RegisterWindowConstructor(WindowType eType, WindowConstructor pConstruct) {
  const auto n = static_cast<uint16_t>(eType);
  if (!IsFactoryType(n)) return false;
  aConstructors[n - kFirstType] = pConstruct;
  return true;
}

Window* CreateChildFromResource(Window* pParent, WindowType eType, const ResourceId& rResId) {
  const auto n = static_cast<uint16_t>(eType);
  if (!IsFactoryType(n)) return nullptr;
  if (!aConstructors[309 - kFirstType]) EnterOwnClasses();
  WindowConstructor pConstruct = aConstructors[n - kFirstType];
  return pConstruct ? pConstruct(pParent, rResId) : nullptr;
}
