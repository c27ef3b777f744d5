// CellEditView: the window of a cell's text editor, a multi-line edit that hands its keys to
// its engine's key filter first and reports the first change after the modified flag was
// cleared.
#pragma once

#include "controls/edit.h"
#include "kutils/link.h"

class CellEditView final : public MultiLineEdit {
 public:
  CellEditView(Window* pNewParent, uint16_t nNewStyle) : MultiLineEdit(pNewParent, nNewStyle) {}

  // Called with the key event; the edit takes the key only when it answers non-zero.
  void SetKeyFilter(const Link& rLink) { aKeyFilter = rLink; }
  // Called with the view when a change makes an unmodified text modified.
  void SetFirstChangeHdl(const Link& rLink) { aFirstChangeHdl = rLink; }
  // Forgets that a change was reported (with the modified flag).
  void ResetChangeReport() { bChangeReported = false; }
  // While set, changes are not reported (the program sets the text).
  void SetQuiet(bool bOn) { bQuiet = bOn; }

  void KeyInput(const KeyEvent& rEvent) override;
  void Modify() override;

 private:
  Link aKeyFilter;
  Link aFirstChangeHdl;
  bool bChangeReported = false;
  bool bQuiet = false;
};
