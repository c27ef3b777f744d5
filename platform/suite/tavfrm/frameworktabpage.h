// FrameworkTabPage: a page of a framework tab dialog, working on item sets: it is made by its
// creation function for the tab control and its input set, fills itself from an input set
// (Reset: when it is made; ActivatePage: each time it is shown), writes what the user changed
// into an output set (FillItemSet: for every page made, when the dialog is confirmed), and
// is asked whether it may be left (DeactivatePage), which may write it as well.
#pragma once

#include <cstdint>

#include "controls/tabcontrol.h"

class FrameworkTabDialog;
class ItemSet;

// What DeactivatePage answers.
constexpr int16_t TABPAGE_KEEP = 0;
constexpr int16_t TABPAGE_LEAVE = 1;

class FrameworkTabPage : public TabPage {
 public:
  FrameworkTabPage(Window* pNewParent, uint16_t nNewStyle, const ItemSet& rSet);
  FrameworkTabPage(Window* pNewParent, const ResourceId& rResId, const ItemSet& rSet);
  ~FrameworkTabPage() override;

  using TabPage::ActivatePage;
  using TabPage::DeactivatePage;
  // Writes the changed items; true when it wrote any. The base writes none.
  virtual bool FillItemSet(ItemSet& rOutput);
  // Shows the set's values; the base shows nothing.
  virtual void Reset(const ItemSet& rInput);
  // The page is shown again; the base does nothing.
  virtual void ActivatePage(const ItemSet& rInput);
  // The page is to be left (pOutput: the dialog's output set, null for none): TABPAGE_LEAVE or
  // TABPAGE_KEEP. The base lets it be left.
  virtual int16_t DeactivatePage(ItemSet* pOutput);

  // The set it was made for.
  const ItemSet& GetItemSet() const { return rItemSet; }
  // The dialog that made it; null until the dialog took it.
  FrameworkTabDialog* GetTabDialog() const { return pDialog; }

 private:
  friend class FrameworkTabDialog;
  const ItemSet& rItemSet;
  FrameworkTabDialog* pDialog = nullptr;
};

// Makes a page for the tab control with its input set; null when it cannot.
using TabPageCreateFunc = FrameworkTabPage* (*)(Window* pParent, const ItemSet& rSet);
