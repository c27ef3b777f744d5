/*
 * Builds a dialog template in a growing byte vector: the constructor writes the header and Item()
 * appends the controls behind it. Menu() and Class() go back and swap a one-byte placeholder in
 * the header for a longer value, so each works once; a second call would replace just the first
 * byte of what is there. The item count is kept apart from the bytes until Bytes() writes it into
 * a copy, which Global() puts into a global block.
 */
#include "dlgtemplate.h"

#include <cstddef>
#include <cstring>

namespace ctl {

using namespace win16;

namespace {

void Byte(std::vector<BYTE>& b, BYTE v) { b.push_back(v); }
// The low byte goes first, and a negative value keeps its 16 bits: -2 becomes FE FF.
void Word(std::vector<BYTE>& b, INT v) {
  b.push_back(LOBYTE(static_cast<WORD>(v)));
  b.push_back(HIBYTE(static_cast<WORD>(v)));
}
void Dword(std::vector<BYTE>& b, DWORD v) {
  Word(b, static_cast<INT>(LOWORD(v)));
  Word(b, static_cast<INT>(HIWORD(v)));
}
void String(std::vector<BYTE>& b, const char* s) {
  for (; s != nullptr && *s != 0; ++s) b.push_back(static_cast<BYTE>(*s));
  b.push_back(0);
}

// The menu's byte follows the style, the count and the rectangle.
constexpr size_t kMenuAt = 4 + 1 + 4 * 2;

}  // namespace

Template::Template(DWORD style, INT x, INT y, INT cx, INT cy, const char* caption, const char* face,
                   WORD points) {
  // The flag announces the point size and face after the caption. Flag and fields must go
  // together, or a reader would take those bytes for the first item.
  Dword(bytes_, face != nullptr ? style | DS_SETFONT : style);
  Byte(bytes_, 0);  // the count, written by Bytes()
  Word(bytes_, x);
  Word(bytes_, y);
  Word(bytes_, cx);
  Word(bytes_, cy);
  Byte(bytes_, 0);  // no menu
  Byte(bytes_, 0);  // the dialog class
  String(bytes_, caption);
  if (face != nullptr) {
    Word(bytes_, static_cast<INT>(points));
    String(bytes_, face);
  }
}

Template& Template::Item(WORD id, const char* cls, DWORD style, INT x, INT y, INT cx, INT cy,
                         const char* text) {
  Word(bytes_, x);
  Word(bytes_, y);
  Word(bytes_, cx);
  Word(bytes_, cy);
  Word(bytes_, static_cast<INT>(id));
  Dword(bytes_, style | WS_VISIBLE);
  constexpr const char* kPredefined[] = {"BUTTON",  "EDIT",      "STATIC",
                                         "LISTBOX", "SCROLLBAR", "COMBOBOX"};
  bool predefined = false;
  for (BYTE i = 0; i < 6; ++i)
    if (std::strcmp(cls, kPredefined[i]) == 0) {
      // "STATIC" has index 2 and becomes 0x82. The comparison is case-sensitive, so "static" would
      // be written out as a name.
      Byte(bytes_, static_cast<BYTE>(0x80 + i));
      predefined = true;
    }
  if (!predefined) String(bytes_, cls);
  String(bytes_, text);
  Byte(bytes_, 0);  // no creation data
  ++count_;
  return *this;
}

Template& Template::Menu(WORD id) {
  const BYTE ordinal[] = {0xFF, LOBYTE(id), HIBYTE(id)};
  bytes_.erase(bytes_.begin() + kMenuAt);
  bytes_.insert(bytes_.begin() + kMenuAt, std::begin(ordinal), std::end(ordinal));
  return *this;
}

Template& Template::Menu(const char* name) {
  std::vector<BYTE> named;
  String(named, name);
  bytes_.erase(bytes_.begin() + kMenuAt);
  bytes_.insert(bytes_.begin() + kMenuAt, named.begin(), named.end());
  return *this;
}

Template& Template::Class(const char* name) {
  // The class follows the menu: an ordinal's three bytes or a zero-terminated name.
  size_t at = kMenuAt;
  // Without a menu the loop stops on the zero at 13 and leaves 14, the class byte.
  if (bytes_[at] == 0xFF)
    at += 3;
  else
    while (bytes_[at++] != 0) {
    }
  std::vector<BYTE> named;
  String(named, name);
  bytes_.erase(bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(at), named.begin(), named.end());
  return *this;
}

std::vector<BYTE> Template::Bytes() const {
  std::vector<BYTE> b = bytes_;
  b[4] = count_;
  return b;
}

HGLOBAL Template::Global(size_t size) const {
  std::vector<BYTE> b = Bytes();
  // A smaller size cuts the template short; a larger one is brought down so that the copy stays
  // inside the vector.
  if (size == 0 || size > b.size()) size = b.size();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  std::memcpy(GlobalLock(h), b.data(), size);
  GlobalUnlock(h);
  return h;
}

}  // namespace ctl
