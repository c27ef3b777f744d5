// Dialog templates for the tests, written byte by byte in the Win16 layout.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace ctl {

class Template {
 public:
  // Without a face the template has no font (no DS_SETFONT).
  Template(win16::DWORD style, win16::INT x, win16::INT y, win16::INT cx, win16::INT cy,
           const char* caption, const char* face = nullptr, win16::WORD points = 0);
  // A predefined class ("BUTTON", "EDIT", ...) is written as its one byte; the style gets
  // WS_VISIBLE, as a resource compiler gives it.
  Template& Item(win16::WORD id, const char* cls, win16::DWORD style, win16::INT x, win16::INT y,
                 win16::INT cx, win16::INT cy, const char* text);
  // The dialog's menu: the module's menu resource of that number.
  Template& Menu(win16::WORD id);
  // The dialog's menu by name, and its class by name (a private dialog class); both before
  // the first item.
  Template& Menu(const char* name);
  Template& Class(const char* name);
  std::vector<win16::BYTE> Bytes() const;
  // A new global block holding the first `size` bytes (all when 0); the caller frees it.
  win16::HGLOBAL Global(size_t size = 0) const;

 private:
  std::vector<win16::BYTE> bytes_;
  win16::BYTE count_ = 0;
};

}  // namespace ctl
