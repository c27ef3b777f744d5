/*
 * Sorts out the keys of the record number field before the ring edit handles them.
 */
#include "core/recordnumberedit.h"

#include "app/keycode.h"
#include "app/keyevent.h"

RecordNumberEdit::RecordNumberEdit(FocusRingWindow& rNewOwner, const ResourceId& rResId)
    : RingEdit(rNewOwner, rResId) {}

RecordNumberEdit::~RecordNumberEdit() = default;

void RecordNumberEdit::KeyInput(const KeyEvent& rEvent) {
  const uint16_t nCode = rEvent.aKeyCode.GetCode();
  // Return is used up here even when no link is set; with a modifier it goes on to the checks
  // below.
  if (nCode == KEY_RETURN && rEvent.aKeyCode.GetModifier() == 0) {
    if (aReturnHdl.IsSet()) aReturnHdl.Call(this);
    return;
  }
  const bool bEditKey = nCode == KEY_LEFT || nCode == KEY_RIGHT || nCode == KEY_HOME ||
                        nCode == KEY_END || nCode == KEY_DELETE;
  // Unsigned, so that a character such as 0xE9 counts as 233 and is refused; as a negative char it
  // would pass for a control character.
  const auto c = static_cast<unsigned char>(rEvent.cChar);
  // A record number is digits alone; keys without a printable character edit the text.
  if (!bEditKey && c >= 0x20 && !(c >= '0' && c <= '9')) return;
  RingEdit::KeyInput(rEvent);
}
