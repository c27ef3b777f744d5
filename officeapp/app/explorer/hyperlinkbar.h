// HyperlinkBar: the dockable bar of the application (child window 10360) with a name field, a
// URL field and a tool box. It inserts a hyperlink into the current document (slot 10362 with
// a StringTripleItem, in mode 0 or, from the menu of a long press of button 4, mode 1 or 2),
// hands name and URL to slot 6309, chooses the link's target frame, searches the web with the
// engines of the profile's group "SearchEngines", looks the name up in the address book or the
// explorer, and takes bookmarks and files dropped on it. It follows the state of slot 10362:
// a hyperlink the document has selected shows in its fields.
//
// The two fields' lists are the history, kept parallel: entry n of the name list belongs to
// entry n of the URL list. When the bar is made narrower than its resource width, the fields
// give up the width by their shares, never below their least width nor above their resource
// width.
#pragma once

#include <cstdint>
#include <memory>

#include "app/explorer/hyperlinkbarfield.h"
#include "app/explorer/hyperlinkbarlabel.h"
#include "app/explorer/hyperlinkbartoolbox.h"
#include "app/menu.h"
#include "app/timer.h"
#include "foundation/resourceid.h"
#include "kutils/string.h"
#include "tavfrm/controlleritem.h"
#include "tavfrm/frameworkdockingwindow.h"

class HyperlinkLookup;
class ResourceManager;
class ToolBoxImageBinding;

// Resources of the bar: the window (with its controls 1, 2, 3, 7 and texts 11, 12), the mode
// menu and the box that asks whether a file that cannot be opened is to be linked.
constexpr uint16_t RID_HYPERLINKBAR = 10140;
constexpr uint16_t RID_HYPERLINKBAR_MODEMENU = 10321;
constexpr uint16_t RID_HYPERLINKBAR_NOFILE = 10323;

// The tool box's items, the mode menu's and the search menu's own.
constexpr uint16_t HYPERLINKBAR_APPLY = 4;
constexpr uint16_t HYPERLINKBAR_HANDON = 5;
constexpr uint16_t HYPERLINKBAR_SEARCH = 6;
constexpr uint16_t HYPERLINKBAR_TARGET = 10;
constexpr uint16_t HYPERLINKBAR_MODE_1 = 8;
constexpr uint16_t HYPERLINKBAR_MODE_2 = 9;
constexpr uint16_t HYPERLINKBAR_ADDRESS = 100;
constexpr uint16_t HYPERLINKBAR_EXPLORER = 101;

// The framework's slots and items the bar passes on.
constexpr uint16_t SID_HYPERLINK_HANDON = 6309;
constexpr uint16_t SID_HYPERLINK_HANDON_NAME = 6310;
constexpr uint16_t SID_HYPERLINK_HANDON_URL = 6311;
constexpr uint16_t SID_OPENURL = 5501;
constexpr uint16_t SID_OPENURL_FILENAME = 5507;
constexpr uint16_t SID_OPENURL_FLAG_1 = 5520;
constexpr uint16_t SID_OPENURL_FLAG_2 = 5528;
constexpr uint16_t SID_OPENURL_FLAG_3 = 5590;

// The pairs the history keeps.
constexpr uint16_t HYPERLINKBAR_HISTORY = 20;
// How long button 4 is held before the mode menu opens.
constexpr uint32_t HYPERLINKBAR_LONGPRESS_MS = 250;

class HyperlinkBar final : public FrameworkDockingWindow, public ControllerItem {
 public:
  HyperlinkBar(Bindings* pNewBindings, ChildWindow* pNewChild, Window* pNewParent);
  ~HyperlinkBar() override;

  // Where the bar's resources are read from (null: the task's current manager), and who looks
  // names up (null: nobody); both are the application's.
  static void SetResourceManager(ResourceManager* pManager);
  static ResourceId ResId(uint16_t nId);
  static void SetLookup(HyperlinkLookup* pLookup);

  HyperlinkBarField& GetNameField() { return aNameField; }
  HyperlinkBarField& GetUrlField() { return aUrlField; }
  HyperlinkBarToolBox& GetToolBox() { return aToolBox; }
  const PopupMenu* GetTargetMenu() const { return pTargetMenu.get(); }
  const String& GetTypedName() const { return aTypedName; }
  bool IsSlotDisabled() const { return bDisabled != 0; }
  int32_t GetInitWidth() const { return nInitWidth; }
  int32_t GetMinWidth() const { return nMinWidth; }

  // A field's text changed: the buttons that depend on it follow.
  void UpdateButtons(const HyperlinkBarField& rField);
  void Apply(int16_t nMode);
  void AddToHistory(const String& rName, const String& rUrl);
  String GetTarget() const;
  void SelectTarget(const String& rTarget, bool bShow);
  void Search(uint16_t nEngine, const String& rText);
  void OpenUrl(const String& rUrl);
  // The search menu's choice (engines 1 to n, 100 and 101).
  void SearchMenuSelected(uint16_t nId);
  // A key in one of the fields.
  void FieldKeyInput(HyperlinkBarField& rField, const KeyEvent& rEvent);

  void SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) override;
  bool QueryDrop(void* pDropEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;
  int32_t PreNotify(NotifyEvent& rEvent) override;
  void Resize() override;
  void Resizing(Size& rSize) override;
  uint16_t CheckAlignment(uint16_t nCurrent, uint16_t nRequested) override;
  Size CalcDockingSize(uint16_t nAlign) override;

 private:
  void Layout();
  void EnableChanged(uint16_t nItem, bool bEnable);
  void EnableAfterFill();
  // Sets both fields and the history from a pair taken from outside (a drop).
  void TakePair(const String& rName, const String& rUrl);
  Rectangle ItemScreenRect(uint16_t nItem);

  int32_t FieldModifyHdl(HyperlinkBarField* pField);
  int32_t FieldSelectHdl(HyperlinkBarField* pField);
  int32_t ToolBoxClickHdl(ToolBox* pBox);
  int32_t ToolBoxReleaseHdl(ToolBox* pBox);
  int32_t LongPressHdl(Timer* pTimer);
  int32_t ModeMenuSelectHdl(Menu* pMenu);

  HyperlinkBarField aNameField;
  HyperlinkBarLabel aLabel;
  HyperlinkBarField aUrlField;
  HyperlinkBarToolBox aToolBox;
  String aAddressText;
  String aExplorerText;
  String aTypedName;
  PopupMenu aModeMenu;
  std::unique_ptr<PopupMenu> pTargetMenu;
  Timer aPressTimer;
  uint8_t bDisabled = 1;
  uint8_t bPressHandled = 0;
  uint8_t bTypedNameSaved = 0;
  int32_t nInitWidth = 0;
  int32_t nMinWidth = 0;
  int32_t nHeight = 0;
  std::unique_ptr<ToolBoxImageBinding> pImageBinding;
};
