// QuilletView: the edit view of a word-processor document: a multi-line edit that shows the
// document's text and gives what is typed back to it.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/edit.h"
#include "tavfrm/viewshell.h"

class QuilletDocument;

constexpr uint16_t QUILLET_VIEW_EDIT = 1;

class QuilletView final : public ViewShell {
 public:
  explicit QuilletView(ViewFrame& rOnFrame);
  ~QuilletView() override;

  // Shows the document's text (the edit's modified flag stays clear).
  void ShowContent();
  MultiLineEdit& GetEdit() { return *pEdit; }
  String GetSelectionText(bool bComplete) override;

 private:
  int32_t ModifyHdl(Edit* pEdit);
  QuilletDocument* Document() const;

  std::unique_ptr<MultiLineEdit> pEdit;
  bool bShowing = false;
};
