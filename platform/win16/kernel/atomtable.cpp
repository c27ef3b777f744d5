/*
 * Keeps counted string names under 16-bit atoms, while names that are really small numbers become
 * atoms without being stored. Add and Find pass a name through IntegerAtom first, so only true
 * strings reach the map. The API functions at the end pick the current task's table or the
 * machine's global one and forward to the same methods; with no current machine they report
 * failure.
 */
#include "kernel/atomtable.h"

#include <cstring>

#include "kernel/ansitext.h"

namespace win16 {

namespace {
constexpr size_t kMaxAtomName = 255;
}

bool AtomTable::IntegerAtom(LPCSTR name, ATOM& atom) {
  atom = 0;
  if (IS_INTRESOURCE(name)) {
    atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    return true;
  }
  // Past this point the name is a real pointer. "#12" yields atom 12, while "#" alone or "#1x"
  // stays an ordinary string name.
  if (name[0] != '#') return false;
  unsigned long value = 0;
  const char* p = name + 1;
  if (*p == '\0') return false;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<unsigned long>(*p - '0');
    if (value >= MAXINTATOM) value = MAXINTATOM;  // stays out of range, no overflow
  }
  // "#0" and numbers out of range still answer true, with atom 0, so Add refuses them instead of
  // storing them as strings.
  atom = value < MAXINTATOM ? static_cast<ATOM>(value) : 0;
  return true;
}

ATOM AtomTable::Add(LPCSTR name) {
  ATOM atom = 0;
  // A pointer value can carry a number from the string atoms' range; that is no integer atom.
  if (IntegerAtom(name, atom)) return atom < MAXINTATOM ? atom : 0;
  size_t length = std::strlen(name);
  if (length == 0 || length > kMaxAtomName) return 0;
  if (ATOM found = Find(name); found != 0) {
    ++entries_[found].count;
    return found;
  }
  // The lowest free atom is taken, so a deleted one is used again. The counter is wider than ATOM
  // because a 16-bit one would wrap after 0xFFFF and never end the loop.
  for (unsigned a = MAXINTATOM; a <= 0xFFFF; ++a) {
    if (entries_.contains(static_cast<ATOM>(a))) continue;
    entries_[static_cast<ATOM>(a)] = Entry{std::string(name, length), 1};
    return static_cast<ATOM>(a);
  }
  return 0;
}

ATOM AtomTable::Find(LPCSTR name) const {
  ATOM atom = 0;
  if (IntegerAtom(name, atom)) return atom < MAXINTATOM ? atom : 0;
  for (const auto& [a, e] : entries_)
    if (AnsiEqualNoCase(e.name, name)) return a;
  return 0;
}

// Answers 0 for success and the atom itself when it is unknown.
ATOM AtomTable::Delete(ATOM atom) {
  if (atom != 0 && atom < MAXINTATOM) return 0;  // integer atoms have nothing to delete
  auto it = entries_.find(atom);
  if (it == entries_.end()) return atom;
  if (--it->second.count == 0) entries_.erase(it);
  return 0;
}

UINT AtomTable::GetName(ATOM atom, LPSTR buffer, INT size) const {
  if (atom == 0 || size <= 0) return 0;
  std::string text;
  if (atom < MAXINTATOM) {
    // Rebuilt from the number, so "#0012" comes back as "#12".
    text = "#" + std::to_string(atom);
  } else {
    auto it = entries_.find(atom);
    if (it == entries_.end()) return 0;
    text = it->second.name;
  }
  return static_cast<UINT>(CopyToBuffer(text, buffer, static_cast<size_t>(size)));
}

// ---- The API ------------------------------------------------------------------------------

namespace {

AtomTable* LocalTable() {
  Machine* m = Machine::Current();
  // Indexing the map makes an empty table at a task's first use.
  return m == nullptr ? nullptr : &m->State<AtomTables>().local[m->CurrentTask()];
}

AtomTable* GlobalTable() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<AtomTables>().global;
}

}  // namespace

ATOM AddAtom(LPCSTR name) {
  AtomTable* t = LocalTable();
  return t == nullptr || name == nullptr ? 0 : t->Add(name);
}
ATOM FindAtom(LPCSTR name) {
  AtomTable* t = LocalTable();
  return t == nullptr || name == nullptr ? 0 : t->Find(name);
}
ATOM DeleteAtom(ATOM atom) {
  AtomTable* t = LocalTable();
  return t == nullptr ? atom : t->Delete(atom);
}
UINT GetAtomName(ATOM atom, LPSTR buffer, INT size) {
  AtomTable* t = LocalTable();
  return t == nullptr ? 0 : t->GetName(atom, buffer, size);
}
ATOM GlobalAddAtom(LPCSTR name) {
  AtomTable* t = GlobalTable();
  return t == nullptr || name == nullptr ? 0 : t->Add(name);
}
ATOM GlobalFindAtom(LPCSTR name) {
  AtomTable* t = GlobalTable();
  return t == nullptr || name == nullptr ? 0 : t->Find(name);
}
ATOM GlobalDeleteAtom(ATOM atom) {
  AtomTable* t = GlobalTable();
  return t == nullptr ? atom : t->Delete(atom);
}
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, INT size) {
  AtomTable* t = GlobalTable();
  return t == nullptr ? 0 : t->GetName(atom, buffer, size);
}

}  // namespace win16
