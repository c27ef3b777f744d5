// RecordNumberEdit: the ring edit that takes a record number: Return (without modifiers)
// calls its Return link; of the typed characters only digits reach the text (the editing
// keys and control characters pass).
#pragma once

#include "core/ringedit.h"
#include "kutils/link.h"

class RecordNumberEdit : public RingEdit {
 public:
  RecordNumberEdit(FocusRingWindow& rNewOwner, const ResourceId& rResId);
  ~RecordNumberEdit() override;

  void KeyInput(const KeyEvent& rEvent) override;
  void SetReturnHdl(const Link& rLink) { aReturnHdl = rLink; }

 private:
  Link aReturnHdl;
};
