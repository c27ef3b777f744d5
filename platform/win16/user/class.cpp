// Window classes: registration, lookup, class words and longs.
#include <cstring>
#include <string>

#include "kernel/ansitext.h"
#include "user/userstate.h"

namespace win16 {

using namespace user;

namespace {

// Takes real strings only: Matches sorts out null and atom names first, because an atom in the
// pointer is not an address that can be read.
bool SameName(const std::string& a, LPCSTR b) { return AnsiEqualNoCase(a, b); }

// A class name is a string, or an atom in the low word of the pointer (MAKEINTATOM).
bool IsAtomName(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }

// Tests one class against a name in either form; FindClass, RegisterClass and UnregisterClass all
// compare through it. Null has to be refused first, since it would otherwise pass IsAtomName as
// atom 0.
bool Matches(const WndClass& c, LPCSTR name) {
  if (name == nullptr) return false;
  if (IsAtomName(name)) {
    // The system's "#NNN" classes are the integer atoms NNN (the dialog class is 32770).
    const auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    // For example, MAKEINTATOM(32770) finds the system class named "#32770" whatever its atom
    // field holds; a program's own class with that name is matched by its atom alone.
    return c.atom == atom || (c.system && c.name == "#" + std::to_string(atom));
  }
  return SameName(c.name, name);
}

WndClass* ClassOfWindow(HWND hwnd) {
  Wnd* w = FindWnd(hwnd);
  return w != nullptr ? w->cls : nullptr;
}

// The module a task's instance runs, or null for an instance of no task.
const std::string* ModuleOfInstance(UserState& s, HINSTANCE hInstance) {
  // Classes registered with instance 0 therefore match in the first pass of FindClass but are
  // never shared through a module.
  if (hInstance == 0) return nullptr;
  for (const Task& t : s.machine.Tasks())
    if (t.hInstance == hInstance) return &t.moduleName;
  return nullptr;
}

}  // namespace

namespace user {

// Lookup order of Win16: the instance's own classes, then global ones, then the system's.
WndClass* FindClass(LPCSTR name, HINSTANCE hInstance) {
  // The result points into the class list itself, so it must not be kept past the removal of that
  // class.
  UserState* s = State();
  if (s == nullptr) return nullptr;
  for (WndClass& c : s->classes)
    if (!c.system && (c.style & CS_GLOBALCLASS) == 0 && c.hInstance == hInstance &&
        Matches(c, name))
      return &c;
  // Instances of one module share its classes: a later instance finds the first one's.
  const std::string* module = ModuleOfInstance(*s, hInstance);
  // Both instances must belong to tasks still in the machine's list. Once the first instance's
  // task has left it, its module can't be found and its classes no longer match here.
  for (WndClass& c : s->classes)
    if (!c.system && (c.style & CS_GLOBALCLASS) == 0 && module != nullptr && Matches(c, name)) {
      const std::string* owner = ModuleOfInstance(*s, c.hInstance);
      if (owner != nullptr && AnsiEqualNoCase(*owner, module->c_str())) return &c;
    }
  for (WndClass& c : s->classes)
    if (!c.system && (c.style & CS_GLOBALCLASS) != 0 && Matches(c, name)) return &c;
  for (WndClass& c : s->classes)
    if (c.system && Matches(c, name)) return &c;
  return nullptr;
}

}  // namespace user

// Returns the new class's atom, or 0 when the input is refused or the name is taken. The name must
// be a non-empty string, as an atom can't name a new class.
ATOM RegisterClass(const WNDCLASS* wc) {
  UserState* s = State();
  if (s == nullptr || wc == nullptr || wc->lpszClassName == nullptr ||
      IsAtomName(wc->lpszClassName) || wc->lpszClassName[0] == '\0' || wc->lpfnWndProc == nullptr ||
      wc->cbClsExtra < 0 || wc->cbWndExtra < 0)
    return 0;
  // Two instances may each register a local "Main", but a global "Main" is refused while any other
  // "Main" exists, and the reverse.
  for (const WndClass& c : s->classes) {
    if (!Matches(c, wc->lpszClassName)) continue;
    // System names are reserved; a name is taken once per instance, or once if global.
    if (c.system || (c.style & CS_GLOBALCLASS) != 0 || (wc->style & CS_GLOBALCLASS) != 0 ||
        c.hInstance == wc->hInstance)
      return 0;
  }
  WndClass c;
  c.atom = 0;
  // Atoms of registered classes: 0xC000 and up, distinct from every other class.
  ATOM atom = 0xC000;
  // The break skips the loop's increment, so atom keeps the free value: with 0xC000 and 0xC001
  // taken, the loop stops at 0xC002.
  for (bool taken = true; taken; ++atom) {
    taken = false;
    for (const WndClass& o : s->classes) taken = taken || o.atom == atom;
    if (!taken) break;
  }
  c.atom = atom;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  c.cbClsExtra = wc->cbClsExtra;
  c.cbWndExtra = wc->cbWndExtra;
  c.hInstance = wc->hInstance;
  c.hIcon = wc->hIcon;
  c.hCursor = wc->hCursor;
  c.hbrBackground = wc->hbrBackground;
  // The menu name is kept in one of two fields: an integer id in menuNameLong, or a string in
  // menuName. Readers take an empty menuName to mean the id.
  if (wc->lpszMenuName != nullptr) {
    c.hasMenuName = true;
    if (IsAtomName(wc->lpszMenuName))
      c.menuNameLong = reinterpret_cast<intptr_t>(wc->lpszMenuName);
    else
      c.menuName = wc->lpszMenuName;
  }
  c.extra = ExtraBytes(wc->cbClsExtra);
  s->classes.push_back(std::move(c));
  // The local c has been moved from, so the atom is read from the stored class.
  return s->classes.back().atom;
}

// Needs the very instance the class is registered under; unlike FindClass, it doesn't accept
// another instance of the same module.
BOOL UnregisterClass(LPCSTR name, HINSTANCE hInstance) {
  UserState* s = State();
  if (s == nullptr) return FALSE;
  for (auto it = s->classes.begin(); it != s->classes.end(); ++it) {
    if (it->system || !Matches(*it, name) || it->hInstance != hInstance) continue;
    // Windows reach their class through a pointer, which erasing the class would leave dangling.
    if (it->windows > 0) return FALSE;  // still in use
    s->classes.erase(it);
    return TRUE;
  }
  return FALSE;
}

// The menu and class names handed back point into the class's own strings, not into copies. The
// instance is the one the class holds, which may differ from the one asked with.
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR name, WNDCLASS* wc) {
  WndClass* c = FindClass(name, hInstance);
  if (c == nullptr || wc == nullptr) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->cbClsExtra;
  wc->cbWndExtra = c->cbWndExtra;
  wc->hInstance = c->hInstance;
  wc->hIcon = c->hIcon;
  wc->hCursor = c->hCursor;
  wc->hbrBackground = c->hbrBackground;
  wc->lpszMenuName = !c->hasMenuName       ? nullptr
                     : c->menuName.empty() ? reinterpret_cast<LPCSTR>(c->menuNameLong)
                                           : c->menuName.c_str();
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

INT GetClassName(HWND hwnd, LPSTR buffer, INT cch) {
  WndClass* c = ClassOfWindow(hwnd);
  if (c == nullptr || buffer == nullptr || cch <= 0) return 0;
  // The terminator counts in cch: "BUTTON" with cch 4 gives "BUT" and returns 3.
  size_t n = std::min(c->name.size(), static_cast<size_t>(cch - 1));
  std::memcpy(buffer, c->name.data(), n);
  buffer[n] = '\0';
  return static_cast<INT>(n);
}

WORD GetClassWord(HWND hwnd, INT nIndex) {
  WndClass* c = ClassOfWindow(hwnd);
  if (c == nullptr) return 0;
  switch (nIndex) {
    case GCW_HBRBACKGROUND: return c->hbrBackground;
    case GCW_HCURSOR: return c->hCursor;
    case GCW_HICON: return c->hIcon;
    case GCW_HMODULE: return c->hInstance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c->cbWndExtra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c->cbClsExtra);
    case GCW_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    default: {
      // Other indexes address the class's extra bytes. A refused index returns 0, which the caller
      // can't tell from a stored 0.
      WORD v = 0;
      return c->extra.GetWord(nIndex, &v) ? v : 0;
    }
  }
}

WORD SetClassWord(HWND hwnd, INT nIndex, WORD value) {
  WndClass* c = ClassOfWindow(hwnd);
  if (c == nullptr) return 0;
  // Generic because the fields differ in type; it stores the new value and returns the old one as
  // a WORD.
  auto swap = [value](auto& field) {
    WORD old = static_cast<WORD>(field);
    field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    return old;
  };
  switch (nIndex) {
    case GCW_HBRBACKGROUND: return swap(c->hbrBackground);
    case GCW_HCURSOR: return swap(c->hCursor);
    case GCW_HICON: return swap(c->hIcon);
    // Later lookups and UnregisterClass go by the new instance from here on.
    case GCW_HMODULE: return swap(c->hInstance);
    case GCW_STYLE: return swap(c->style);
    // The sizes of the extra bytes are fixed once windows and the class exist.
    case GCW_CBWNDEXTRA:
    case GCW_CBCLSEXTRA:
    case GCW_ATOM: return 0;
    default: {
      WORD old = 0;
      return c->extra.SetWord(nIndex, value, &old) ? old : 0;
    }
  }
}

intptr_t GetClassLong(HWND hwnd, INT nIndex) {
  WndClass* c = ClassOfWindow(hwnd);
  if (c == nullptr) return 0;
  if (nIndex == GCL_WNDPROC) return reinterpret_cast<intptr_t>(c->proc);
  // A string menu name comes back as a pointer into the class, an integer one as the id itself.
  if (nIndex == GCL_MENUNAME)
    return c->menuName.empty() ? c->menuNameLong : reinterpret_cast<intptr_t>(c->menuName.c_str());
  intptr_t v = 0;
  return c->extra.GetLong(nIndex, &v) ? v : 0;
}

intptr_t SetClassLong(HWND hwnd, INT nIndex, intptr_t value) {
  WndClass* c = ClassOfWindow(hwnd);
  if (c == nullptr) return 0;
  if (nIndex == GCL_WNDPROC) {
    // Keeps the rule set by RegisterClass that a class always has a window procedure.
    if (value == 0) return 0;
    intptr_t old = reinterpret_cast<intptr_t>(c->proc);
    c->proc = reinterpret_cast<WNDPROC>(value);
    return old;
  }
  intptr_t old = 0;
  return c->extra.SetLong(nIndex, value, &old) ? old : 0;
}

}  // namespace win16
