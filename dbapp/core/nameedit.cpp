/*
 * Drops the two forbidden characters before the base edit sees the key; other keys pass unchanged.
 */
#include "core/nameedit.h"

#include "app/keyevent.h"

void NameEdit::KeyInput(const KeyEvent& rEvent) {
  if (rEvent.cChar == '\'' || rEvent.cChar == ';') return;
  Edit::KeyInput(rEvent);
}
