// FrameworkTabDialog: a tab dialog whose pages work on item sets, over the GUI library's tab
// dialog. It owns its tab control, its OK and Cancel buttons and its pages. Pages are added
// with an id, a title and a creation function; a page is made the first time it is shown,
// given its input set (the dialog's, or for a page added with items on demand the set that
// CreateInputItemSet makes for it, or when the dialog has none an empty set over the
// application's pool), told to PageCreated, and Reset from its set; it is told ActivatePage
// each time it is shown and DeactivatePage (with the output set) each time it is to be left,
// which it may refuse.
//
// A run (Execute) answers 1 when the user confirmed: the page shown is left first, then every
// page made writes into the output set (FillItemSet, in the order of the tabs), which holds
// only what they wrote. A run that ends otherwise leaves no output set.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/tabdialog.h"
#include "kutils/string.h"
#include "tavfrm/frameworktabpage.h"

class Button;
class CancelButton;
class ItemSet;
class OKButton;
class TabControl;

class FrameworkTabDialog : public TabDialog {
 public:
  // The dialog of the resource, or of the style, over the caller's set (which stays the
  // caller's; null for none).
  FrameworkTabDialog(Window* pNewParent, const ResourceId& rResId, const ItemSet* pSet);
  FrameworkTabDialog(Window* pNewParent, uint16_t nNewStyle, const ItemSet* pSet);
  ~FrameworkTabDialog() override;

  // A tab at the position (TAB_APPEND: at the end) for a page the function makes.
  void AddTabPage(uint16_t nId, const String& rTitle, TabPageCreateFunc pCreate,
                  bool bItemsOnDemand = false, uint16_t nPos = TAB_APPEND);
  // The tab and its page, with what the page would have written.
  void RemoveTabPage(uint16_t nId);
  // Shows the page (made and told as a switch by the user is, while the dialog runs; the page
  // shown first, before).
  void SetCurPageId(uint16_t nId);
  uint16_t GetCurPageId() const;
  uint16_t GetPageCount() const { return static_cast<uint16_t>(aPages.size()); }
  // The page of the id; null until it was made.
  FrameworkTabPage* GetTabPage(uint16_t nId) const;
  TabControl& GetTabControl() const { return *pTabs; }
  OKButton& GetOKButtonControl() const { return *pOK; }
  CancelButton& GetCancelButtonControl() const { return *pCancel; }

  const ItemSet* GetInputSet() const { return pInputSet; }
  // What the pages wrote in a confirmed run; null before and after any other.
  const ItemSet* GetOutputSet() const { return pOutputSet.get(); }
  // Resets the page (once made) from its input set again.
  void ResetPage(uint16_t nId);

  int16_t Execute() override;

 protected:
  // The page was made; the base does nothing.
  virtual void PageCreated(uint16_t nId, FrameworkTabPage& rPage);
  // The input set of a page added with items on demand; the dialog keeps it. The base makes
  // none, and the page then gets the dialog's set.
  virtual std::unique_ptr<ItemSet> CreateInputItemSet(uint16_t nId);
  // The confirmation: every page made writes into the output set. False keeps the dialog
  // open; the base agrees.
  virtual bool Ok();

 private:
  struct Page {
    uint16_t nId;
    TabPageCreateFunc pCreate;
    bool bItemsOnDemand;
    std::unique_ptr<ItemSet> pOwnSet;
    std::unique_ptr<FrameworkTabPage> pPage;
  };

  void Init();
  Page* Find(uint16_t nId);
  const Page* Find(uint16_t nId) const;
  const ItemSet& InputFor(Page& rPage);
  // Makes the page when it was not yet; null when its function makes none.
  FrameworkTabPage* Make(Page& rPage);
  [[nodiscard]] bool MakeOutputSet();
  int32_t ActivateHdl(TabControl*);
  int32_t DeactivateHdl(TabControl*);
  int32_t OkHdl(Button*);
  void Record(const char* pStep, uint16_t nId) const;

  const ItemSet* pInputSet;
  std::unique_ptr<ItemSet> pEmptySet;
  std::unique_ptr<ItemSet> pOutputSet;
  std::unique_ptr<TabControl> pTabs;
  std::unique_ptr<OKButton> pOK;
  std::unique_ptr<CancelButton> pCancel;
  uint16_t nStartId = 0;
  bool bConfirmed = false;
  std::vector<Page> aPages;
};
