/*
 * Turns what is typed, chosen or dropped into a pair of name and URL and sends it on as slot calls
 * through the application's dispatcher. Key, list, search, drop and slot handlers write the two
 * fields and adjust the buttons; Apply reads the fields back, sends the link and records the pair.
 * The two lists have to change together, since one index serves both. aTypedName and
 * bTypedNameSaved carry the user's name past the moment a selected link overwrites the field,
 * while the press timer and bPressHandled tell a short press from a long one.
 */
#include "app/explorer/hyperlinkbar.h"

#include <algorithm>
#include <vector>

#include "app/application.h"
#include "app/dataformattable.h"
#include "app/dragserver.h"
#include "app/explorer/hyperlinklookup.h"
#include "app/explorer/hyperlinksearch.h"
#include "app/explorer/stringtripleitem.h"
#include "app/iniconfig.h"
#include "app/keyevent.h"
#include "app/messagedialog.h"
#include "app/notifyevent.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "jomode.h"
#include "jostorage.h"
#include "kotlib/boolitem.h"
#include "kotlib/inetbookmark.h"
#include "kotlib/itemstate.h"
#include "kotlib/stringitem.h"
#include "kotlib/typedurl.h"
#include "kutils/url.h"
#include "tavfrm/callmode.h"
#include "tavfrm/childwindow.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/documentinfo.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/toolboxhandling.h"
#include "tavfrm/viewframe.h"

namespace {

// Typical texts of the fields' kinds: a web address of 21 characters, a company name of 17.
constexpr const char* kUrlSample = "www.example-shop.com/";
constexpr const char* kNameSample = "Example Trading Co";

// Gaps after the name field, after the label and before the tool box.
constexpr int32_t kLabelGap = 3;
constexpr int32_t kUrlGap = 3;
constexpr int32_t kToolBoxGap = 6;

constexpr uint16_t kAddressTextId = 11;
constexpr uint16_t kExplorerTextId = 12;
constexpr uint16_t kNameFieldId = 1;
constexpr uint16_t kLabelId = 2;
constexpr uint16_t kUrlFieldId = 3;
constexpr uint16_t kToolBoxId = 7;

// Slot 10362 is called later, from the message loop, as a keyboard call.
constexpr uint16_t kApplyCallMode = CALLMODE_LATER | CALLMODE_KEYBOARD;
// The answer of the box 10323 that gives up the link.
constexpr int16_t kNoFileCancel = 3;
// The address book's field of the URL.
constexpr uint16_t kAddressUrlField = 2;

// Set from outside and not owned. It has to be set before a bar is constructed, because the
// constructor reads the controls through ResId.
ResourceManager* pBarResources = nullptr;
HyperlinkLookup* pBarLookup = nullptr;
// One flag for every field: a key handled by the bar may move the focus and send another.
bool bInFieldKey = false;

// Null when there is no application; the callers then drop their slot call without a message.
Dispatcher* GetDispatcher() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? &pApp->GetDispatcher() : nullptr;
}

// Null bindings stand for the application's own, so the application object has to exist before a
// bar is made without bindings.
Bindings& BindingsOf(Bindings* pBindings) {
  return pBindings ? *pBindings : FrameworkApplication::Get()->GetBindings();
}

// The file name after its folder.
String FileNameOf(const String& rPath) {
  // nStart moves behind each separator found, so the last one counts: "C:\docs\plan.txt" gives
  // "plan.txt". A path without separators comes back whole, and one that ends in a separator gives
  // an empty name.
  uint16_t nStart = 0;
  for (uint16_t n = 0; n < rPath.Len(); ++n)
    if (rPath.GetChar(n) == '\\' || rPath.GetChar(n) == '/' || rPath.GetChar(n) == ':')
      nStart = static_cast<uint16_t>(n + 1);
  return rPath.Copy(nStart);
}

// The title a compound document tells of itself; empty when it is none or has none. The file
// is only read.
String ReadDocumentTitle(const String& rFile) {
  // Denying nothing to others lets a document be read that is open elsewhere.
  CountedRef<JoStorage> pStorage(new (std::nothrow)
                                     JoStorage(rFile, JO_MODE_READ | JO_MODE_SHARE_DENYNONE));
  if (!pStorage || pStorage->HasError()) return String();
  DocumentInfo aInfo;
  if (!aInfo.Load(*pStorage)) return String();
  String aTitle = aInfo.GetTitle();
  // A title made of blanks alone becomes empty here, so ExecuteDrop falls back to the file name.
  aTitle.EraseTrailingChars(' ');
  return aTitle;
}

}  // namespace

void HyperlinkBar::SetResourceManager(ResourceManager* pManager) { pBarResources = pManager; }

ResourceId HyperlinkBar::ResId(uint16_t nId) { return ResourceId(nId, pBarResources); }

void HyperlinkBar::SetLookup(HyperlinkLookup* pLookup) { pBarLookup = pLookup; }

HyperlinkBar::HyperlinkBar(Bindings* pNewBindings, ChildWindow* pNewChild, Window* pNewParent)
    : FrameworkDockingWindow(pNewBindings, pNewChild, pNewParent, ResId(RID_HYPERLINKBAR)),
      ControllerItem(SID_INSERT_HYPERLINK, BindingsOf(pNewBindings)),
      aNameField(this, ResId(kNameFieldId), kNameSample),
      aLabel(this, ResId(kLabelId)),
      aUrlField(this, ResId(kUrlFieldId), kUrlSample),
      aToolBox(this, ResId(kToolBoxId)),
      aAddressText(ResourceString(ResId(kAddressTextId))),
      aExplorerText(ResourceString(ResId(kExplorerTextId))) {
  // The controls and texts are read; the bar's resource is done with.
  if (ResourceManager* pManager =
          pBarResources ? pBarResources : ResourceManager::GetResourceManager())
    pManager->PopContext();
  {
    // The mode menu is a resource of its own, so it is read after the bar's context has been
    // popped and then copied into the member; the temporary ends with the block.
    PopupMenu aRead(ResId(RID_HYPERLINKBAR_MODEMENU));
    aModeMenu = aRead;
  }

  const Size aOutput = GetOutputSizePixel();
  nInitWidth = aOutput.Width();
  nHeight = aOutput.Height();
  // Only the fields can shrink, so the least width is the resource width less what both can give
  // up. With 600 pixels and 60 and 140 to give, nMinWidth is 400 and the shares are 30 and 70
  // percent. The whole-number division may leave the shares' sum just below 100. If neither field
  // can shrink, each gets 50, which also avoids a division by zero.
  const int32_t nNameShrink = aNameField.GetShrinkableWidth();
  const int32_t nUrlShrink = aUrlField.GetShrinkableWidth();
  const int32_t nSum = nNameShrink + nUrlShrink;
  nMinWidth = nInitWidth - nSum;
  SetMinOutputSizePixel(Size(nMinWidth, nHeight));
  aNameField.SetShare(static_cast<uint16_t>(nSum ? nNameShrink * 100 / nSum : 50));
  aUrlField.SetShare(static_cast<uint16_t>(nSum ? nUrlShrink * 100 / nSum : 50));
  aToolBox.SetSize(aToolBox.CalcWindowSize(aToolBox.GetLineCount()));
  aToolBox.SetPosition(
      Point(aUrlField.GetPosition().X() + aUrlField.GetSize().Width() + kToolBoxGap,
            aToolBox.GetPosition().Y()));

  aPressTimer.SetTimeout(HYPERLINKBAR_LONGPRESS_MS);
  aPressTimer.SetTimeoutHdl(Link::Create<&HyperlinkBar::LongPressHdl>(this));
  aToolBox.SetClickHdl(Link::Create<&HyperlinkBar::ToolBoxClickHdl>(this));
  aToolBox.SetDeactivateHdl(Link::Create<&HyperlinkBar::ToolBoxReleaseHdl>(this));
  aModeMenu.PushSelectHandler(Link::Create<&HyperlinkBar::ModeMenuSelectHdl>(this));
  for (HyperlinkBarField* pField : {&aNameField, &aUrlField}) {
    pField->SetModifyHdl(Link::Create<&HyperlinkBar::FieldModifyHdl>(this));
    pField->SetSelectHdl(Link::Create<&HyperlinkBar::FieldSelectHdl>(this));
  }
  pImageBinding.reset(new (std::nothrow) ToolBoxImageBinding(aToolBox, TOOLBOX_HANDLING_STATES));
  EnableDrop(true);
  // Nothing to apply, hand on or search yet; the slot's state enables the target button.
  for (uint16_t nItem :
       {HYPERLINKBAR_APPLY, HYPERLINKBAR_HANDON, HYPERLINKBAR_SEARCH, HYPERLINKBAR_TARGET})
    aToolBox.EnableItem(nItem, false);
}

HyperlinkBar::~HyperlinkBar() {
  // The image binding was given a reference to aToolBox, so it goes while the tool box still
  // exists. Stopping the timer keeps LongPressHdl from being called on a bar that is being
  // destroyed.
  pImageBinding.reset();
  pTargetMenu.reset();
  aPressTimer.Stop();
}

// Passes on real changes only, since this runs at every change of a field's text and would
// otherwise set the same state again and again.
void HyperlinkBar::EnableChanged(uint16_t nItem, bool bEnable) {
  if (aToolBox.IsItemEnabled(nItem) != bEnable) aToolBox.EnableItem(nItem, bEnable);
}

// The search button depends on the name alone. The apply button needs a URL and an enabled slot,
// and is left as it is when the name changes. The hand-on button is set in both cases, because it
// needs a URL whichever field changed.
void HyperlinkBar::UpdateButtons(const HyperlinkBarField& rField) {
  const bool bUrl = !aUrlField.GetText().IsEmpty();
  if (&rField == &aNameField)
    EnableChanged(HYPERLINKBAR_SEARCH, !aNameField.GetText().IsEmpty());
  else
    EnableChanged(HYPERLINKBAR_APPLY, bUrl && !bDisabled);
  EnableChanged(HYPERLINKBAR_HANDON, bUrl);
}

void HyperlinkBar::EnableAfterFill() {
  EnableChanged(HYPERLINKBAR_APPLY, !bDisabled);
  EnableChanged(HYPERLINKBAR_HANDON, true);
  EnableChanged(HYPERLINKBAR_SEARCH, true);
}

int32_t HyperlinkBar::FieldModifyHdl(HyperlinkBarField* pField) {
  UpdateButtons(*pField);
  return 0;
}

int32_t HyperlinkBar::FieldSelectHdl(HyperlinkBarField* pField) {
  // The lists are parallel, so the position of the text in the field it was chosen from also finds
  // its partner: choosing the third URL brings up the third name. Text that is not in the list
  // changes nothing.
  const uint16_t nPos = pField->GetEntryPos(pField->GetText());
  if (nPos == COMBOBOX_ENTRY_NOTFOUND) return 0;
  aNameField.SetText(aNameField.GetEntry(nPos));
  aUrlField.SetText(aUrlField.GetEntry(nPos));
  EnableAfterFill();
  return 0;
}

void HyperlinkBar::FieldKeyInput(HyperlinkBarField& rField, const KeyEvent& rEvent) {
  // A key that arrives while another is being handled, for instance when Apply opens its message
  // box, gets the default handling only. Without this a second Return could start Apply inside
  // Apply.
  if (bInFieldKey) {
    rField.DefaultKeyInput(rEvent);
    return;
  }
  bInFieldKey = true;
  const uint16_t nCode = rEvent.aKeyCode.GetCode();
  // Return and Tab are taken only without modifiers; Shift+Tab, for example, goes to the default
  // handling. Plain Tab moves between the two fields and does not leave the bar.
  if (nCode == KEY_RETURN && !rEvent.aKeyCode.GetModifier())
    Apply(0);
  else if (nCode == KEY_TAB && !rEvent.aKeyCode.GetModifier())
    (&rField == &aNameField ? aUrlField : aNameField).GrabFocus();
  else
    rField.DefaultKeyInput(rEvent);
  // Read after the key was handled, so that the text includes it.
  if (&rField == &aNameField) aTypedName = aNameField.GetText();
  bInFieldKey = false;
}

Rectangle HyperlinkBar::ItemScreenRect(uint16_t nItem) {
  const Rectangle aRect = aToolBox.GetItemRect(nItem);
  return Rectangle(aToolBox.OutputToScreen(aRect.TopLeft()),
                   aToolBox.OutputToScreen(aRect.BottomRight()));
}

int32_t HyperlinkBar::ToolBoxClickHdl(ToolBox* pBox) {
  switch (pBox->GetCurItemId()) {
    case HYPERLINKBAR_APPLY:
      // Pressing the button only starts the clock. A release while the timer is active inserts in
      // mode 0, as after 100 ms; once the 250 ms have passed, the mode menu opens instead.
      bPressHandled = 0;
      aPressTimer.Start();
      break;
    case HYPERLINKBAR_HANDON: {
      const String aUrl = aUrlField.GetText();
      const String aName = aNameField.GetText();
      // A link without a name goes under its URL, as it does in Apply.
      const StringItem aNameItem(SID_HYPERLINK_HANDON_NAME, aName.IsEmpty() ? aUrl : aName);
      const StringItem aUrlItem(SID_HYPERLINK_HANDON_URL, aUrl);
      if (Dispatcher* pDispatcher = GetDispatcher())
        (void)pDispatcher->Execute(SID_HYPERLINK_HANDON, CALLMODE_LATER, {&aNameItem, &aUrlItem});
      break;
    }
    case HYPERLINKBAR_SEARCH: {
      IniConfig aProfile;
      aProfile.SetGroup(HyperlinkSearch::kGroup);
      const uint16_t nEngines = aProfile.GetKeyCount();
      PopupMenu aMenu;
      // Item ids are the engine's index plus one, because 0 is the menu's answer for no choice.
      // SearchMenuSelected takes the one off again, so the third engine has id 3 and index 2.
      for (uint16_t n = 0; n < nEngines; ++n)
        aMenu.InsertItem(static_cast<uint16_t>(n + 1), aProfile.GetKeyName(n));
      if (nEngines) aMenu.InsertSeparator();
      aMenu.InsertItem(HYPERLINKBAR_ADDRESS, aAddressText);
      aMenu.InsertItem(HYPERLINKBAR_EXPLORER, aExplorerText);
      const uint16_t nChosen = aMenu.ExecuteInRect(ItemScreenRect(HYPERLINKBAR_SEARCH));
      if (nChosen) SearchMenuSelected(nChosen);
      break;
    }
    case HYPERLINKBAR_TARGET: SelectTarget(GetTarget(), true); break;
    default: break;
  }
  return 0;
}

int32_t HyperlinkBar::ToolBoxReleaseHdl(ToolBox* pBox) {
  // Letting go of another button, or after the timer has run out, inserts nothing.
  if (pBox->GetDownItemId() != HYPERLINKBAR_APPLY || !aPressTimer.IsActive()) return 0;
  aPressTimer.Stop();
  if (!bPressHandled) Apply(0);
  return 0;
}

int32_t HyperlinkBar::LongPressHdl(Timer*) {
  (void)aModeMenu.ExecuteInRect(ItemScreenRect(HYPERLINKBAR_APPLY));
  return 0;
}

int32_t HyperlinkBar::ModeMenuSelectHdl(Menu* pMenu) {
  const uint16_t nId = pMenu->GetCurItemId();
  if (nId == HYPERLINKBAR_MODE_1)
    Apply(1);
  else if (nId == HYPERLINKBAR_MODE_2)
    Apply(2);
  return 1;
}

void HyperlinkBar::Apply(int16_t nMode) {
  // Set before the first return, so that even an empty URL counts as a handled press and the
  // release does not call Apply again.
  bPressHandled = 1;
  const String aTyped = aUrlField.GetText();
  if (aTyped.IsEmpty()) return;
  const String aUrl = TypedUrl::ToAbsolute(aTyped);
  // Only file URLs are tried out. A file that cannot be opened may still be linked: the user is
  // asked, and every answer but kNoFileCancel goes on.
  if (Url(aUrl).GetProtocol() == URL_PROTOCOL_FILE) {
    Application::BeginWaitCursor();
    bool bOpens = false;
    {
      // The inner block closes the medium before the question is shown, so the file is not held
      // open while the user decides.
      const Medium aMedium(aUrl, MEDIUM_MODE_READ);
      bOpens = !aMedium.HasError();
    }
    Application::EndWaitCursor();
    if (!bOpens) {
      QueryMessageDialog aBox(this, ResId(RID_HYPERLINKBAR_NOFILE));
      if (aBox.Execute() == kNoFileCancel) return;
    }
  }
  const String aName = aNameField.GetText();
  const StringTripleItem aItem(SID_INSERT_HYPERLINK, aName.IsEmpty() ? aUrl : aName, aUrl,
                               GetTarget(), nMode);
  // AddToHistory prefers a saved typed name to the one it is given. Storing the current name first
  // keeps an older one from being recorded with this URL.
  aTypedName = aName;
  if (Dispatcher* pDispatcher = GetDispatcher())
    (void)pDispatcher->Execute(SID_INSERT_HYPERLINK, kApplyCallMode, {&aItem});
  AddToHistory(aName, aUrl);
  // The field then shows the completed URL that was sent instead of the short form typed.
  if (aUrlField.GetText() != aUrl) aUrlField.SetText(aUrl);
}

void HyperlinkBar::AddToHistory(const String& rName, const String& rUrl) {
  String aName(rName);
  // The name field may meanwhile show the name of a link selected in the document, so the name
  // saved by SlotStateChanged takes precedence. It is used once; the next enabled state saves
  // anew.
  if (bTypedNameSaved && !aTypedName.IsEmpty()) {
    aName = aTypedName;
    bTypedNameSaved = 0;
  }
  if (aName.IsEmpty()) aName = rUrl;
  if (rUrl.IsEmpty()) return;
  // A known name is looked for first, then a known URL, and the pair found is taken out of both
  // lists at the same index. A new URL under an old name thus replaces the old pair, and a pair
  // used again moves to the top.
  uint16_t nPos = aNameField.GetEntryPos(aName);
  if (nPos == COMBOBOX_ENTRY_NOTFOUND) nPos = aUrlField.GetEntryPos(rUrl);
  if (nPos != COMBOBOX_ENTRY_NOTFOUND) {
    aNameField.RemoveEntryAt(nPos);
    aUrlField.RemoveEntryAt(nPos);
    aNameField.SetText(aName);
    aUrlField.SetText(rUrl);
  }
  aNameField.InsertEntry(aName, 0);
  aUrlField.InsertEntry(rUrl, 0);
  // The oldest pairs go.
  while (aUrlField.GetEntryCount() > HYPERLINKBAR_HISTORY) {
    // With 20 pairs kept, the 21st pushes out index 20, the last one, in both lists.
    const auto nLast = static_cast<uint16_t>(aUrlField.GetEntryCount() - 1);
    aUrlField.RemoveEntryAt(nLast);
    if (aNameField.GetEntryCount() > nLast) aNameField.RemoveEntryAt(nLast);
  }
}

// The checked menu item is the only record of the target. The result is empty until SelectTarget
// has built the menu, or when nothing is checked.
String HyperlinkBar::GetTarget() const {
  if (!pTargetMenu) return String();
  for (uint16_t n = 0; n < pTargetMenu->GetItemCount(); ++n) {
    const uint16_t nId = pTargetMenu->GetItemId(n);
    if (pTargetMenu->IsItemChecked(nId)) return pTargetMenu->GetItemText(nId);
  }
  return String();
}

void HyperlinkBar::SelectTarget(const String& rTarget, bool bShow) {
  // Without showing, an existing menu only has its check mark moved. A target it does not list
  // leaves the former choice in place.
  if (!bShow && pTargetMenu) {
    for (uint16_t n = 0; n < pTargetMenu->GetItemCount(); ++n) {
      const uint16_t nId = pTargetMenu->GetItemId(n);
      if (pTargetMenu->GetItemText(nId) == rTarget) {
        for (uint16_t m = 0; m < pTargetMenu->GetItemCount(); ++m)
          pTargetMenu->CheckItem(pTargetMenu->GetItemId(m), m == n);
        return;
      }
    }
    return;
  }
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ViewFrame* pFrame = pApp ? pApp->GetDesktop().GetCurrent() : nullptr;
  if (!pFrame) return;
  std::vector<String> aNames;
  // The menu is built anew each time it is shown, and also when none exists yet, so it lists the
  // frames of the current view. Without a current frame the old menu stays.
  pFrame->GetTargetNames(aNames);
  std::unique_ptr<PopupMenu> pMenu(new (std::nothrow) PopupMenu);
  if (!pMenu) return;
  uint16_t nChecked = 1;
  // The bound keeps n + 1 within 16 bits. Ids start at 1 because 0 means that nothing was chosen.
  for (size_t n = 0; n < aNames.size() && n < 0xFFFE; ++n) {
    const auto nId = static_cast<uint16_t>(n + 1);
    pMenu->InsertItem(nId, aNames[n], MIB_RADIOCHECK);
    if (aNames[n] == rTarget && nChecked == 1) nChecked = nId;
  }
  // A target that is not among the names leaves the first entry checked.
  if (!aNames.empty()) pMenu->CheckItem(nChecked, true);
  pTargetMenu = std::move(pMenu);
  if (!bShow || aNames.empty()) return;
  const uint16_t nChosen = pTargetMenu->ExecuteInRect(ItemScreenRect(HYPERLINKBAR_TARGET));
  // A menu closed without a choice keeps the mark set above.
  if (!nChosen || !pTargetMenu) return;
  for (uint16_t m = 0; m < pTargetMenu->GetItemCount(); ++m) {
    const uint16_t nId = pTargetMenu->GetItemId(m);
    pTargetMenu->CheckItem(nId, nId == nChosen);
  }
}

void HyperlinkBar::SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) {
  if (nSlot != SID_INSERT_HYPERLINK) return;
  if (nState == ITEM_STATE_DISABLED) {
    bDisabled = 1;
  } else if (nState == ITEM_STATE_DEFAULT || nState == ITEM_STATE_SET) {
    bDisabled = 0;
    // The user's name is saved once, before the lines below overwrite the field. Later states must
    // not save again, or they would store the name of a selected link as the typed one.
    if (!bTypedNameSaved) {
      aTypedName = aNameField.GetText();
      bTypedNameSaved = 1;
    }
    const StringTripleItem aEmpty(SID_INSERT_HYPERLINK, String(), String(), String());
    const StringTripleItem& rItem = pState && pState->IsA(StringTripleItem::StaticType())
                                        ? static_cast<const StringTripleItem&>(*pState)
                                        : aEmpty;
    if (!rItem.GetName().IsEmpty()) {
      aNameField.SetText(rItem.GetName());
      UpdateButtons(aNameField);
    }
    // A name or a URL in the item is enough to set the URL field, even to empty, so that an old
    // URL does not stand beside a new name. If the item has neither, the newest history pair is
    // shown.
    if (!rItem.GetUrl().IsEmpty() || !rItem.GetName().IsEmpty()) {
      aUrlField.SetText(rItem.GetUrl());
    } else if (aUrlField.GetEntryCount()) {
      aNameField.SetText(aNameField.GetEntry(0));
      aUrlField.SetText(aUrlField.GetEntry(0));
    }
    SelectTarget(rItem.GetTarget(), false);
  } else {
    // Other states leave the fields and buttons as they were.
    return;
  }
  EnableChanged(HYPERLINKBAR_TARGET, !bDisabled);
  UpdateButtons(aUrlField);
}

void HyperlinkBar::SearchMenuSelected(uint16_t nId) {
  const String aName = aNameField.GetText();
  if (nId == HYPERLINKBAR_ADDRESS) {
    if (!pBarLookup) return;
    // An empty answer from either lookup keeps the URL already in the field.
    const String aFound = pBarLookup->LookupAddress(aName, kAddressUrlField);
    if (aFound.IsEmpty()) return;
    aUrlField.SetText(aFound);
    UpdateButtons(aUrlField);
  } else if (nId == HYPERLINKBAR_EXPLORER) {
    if (!pBarLookup) return;
    pBarLookup->StartExplorerLookup(aName, [this](const String& rFound) {
      if (rFound.IsEmpty()) return;
      aUrlField.SetText(rFound);
      UpdateButtons(aUrlField);
    });
  } else if (nId >= 1) {
    Search(static_cast<uint16_t>(nId - 1), aName);
  }
}

void HyperlinkBar::Search(uint16_t nEngine, const String& rText) {
  IniConfig aProfile;
  aProfile.SetGroup(HyperlinkSearch::kGroup);
  // The profile is read again here, so the index is checked against its present count before a key
  // is read.
  if (nEngine >= aProfile.GetKeyCount() || rText.IsEmpty()) return;
  const String aUrl = HyperlinkSearch::MakeUrl(aProfile.ReadKeyAt(nEngine), rText);
  if (!aUrl.IsEmpty()) OpenUrl(aUrl);
}

void HyperlinkBar::OpenUrl(const String& rUrl) {
  // The call goes through the message loop like that of Apply, so Search returns before the
  // address is opened.
  Dispatcher* pDispatcher = GetDispatcher();
  if (!pDispatcher) return;
  const StringItem aName(SID_OPENURL_FILENAME, rUrl);
  const BoolItem aFlag1(SID_OPENURL_FLAG_1, true);
  const BoolItem aFlag2(SID_OPENURL_FLAG_2, true);
  const BoolItem aFlag3(SID_OPENURL_FLAG_3, true);
  (void)pDispatcher->Execute(SID_OPENURL, kApplyCallMode, {&aName, &aFlag1, &aFlag2, &aFlag3});
}

bool HyperlinkBar::QueryDrop(void* pDropEvent) {
  auto* pEvent = static_cast<DropEvent*>(pDropEvent);
  // The action becomes a link even if no item fits; the return value alone says whether the drop
  // is accepted. An action of DROP_NONE is kept.
  if (pEvent->nAction != DROP_NONE) pEvent->nAction = DROP_LINK;
  const uint32_t nBookmark = InetBookmark::GetFormat();
  // One item with a bookmark or a file is enough. A format id of 0 is not asked for.
  for (uint16_t n = 0; n < DragServer::GetItemCount(); ++n)
    if ((nBookmark && DragServer::HasFormat(n, nBookmark)) || DragServer::HasFormat(n, FORMAT_FILE))
      return true;
  return false;
}

void HyperlinkBar::TakePair(const String& rName, const String& rUrl) {
  // Cleared first, because AddToHistory would otherwise record the dropped URL under the saved
  // typed name.
  bTypedNameSaved = 0;
  AddToHistory(rName, rUrl);
  aNameField.SetText(rName);
  aUrlField.SetText(rUrl);
}

bool HyperlinkBar::ExecuteDrop(void*) {
  // The pair in the fields is recorded before the drop overwrites it; AddToHistory ignores it if
  // its URL is empty.
  AddToHistory(aNameField.GetText(), aUrlField.GetText());
  bool bTaken = false;
  const uint16_t nItems = DragServer::GetItemCount();
  for (uint16_t n = 0; n < nItems; ++n) {
    InetBookmark aMark;
    if (!aMark.PasteDragServer(n)) continue;
    TakePair(aMark.GetTitle(), aMark.GetUrl());
    bTaken = true;
  }
  // Files are taken only if no item gave a bookmark, so an item offering both formats is not
  // recorded twice. Of several items each enters the history, and the last stays in the fields.
  if (!bTaken) {
    for (uint16_t n = 0; n < nItems; ++n) {
      if (!DragServer::HasFormat(n, FORMAT_FILE)) continue;
      const String aFile = DragServer::GetFileName(n);
      if (aFile.IsEmpty()) continue;
      String aName = ReadDocumentTitle(aFile);
      if (aName.IsEmpty()) aName = FileNameOf(aFile);
      TakePair(aName, Url(URL_PROTOCOL_FILE, aFile).GetText());
      bTaken = true;
    }
  }
  if (bTaken) EnableAfterFill();
  return bTaken;
}

int32_t HyperlinkBar::PreNotify(NotifyEvent& rEvent) {
  // The controls' drops are the bar's.
  if (rEvent.nCode == NOTIFY_QUERYDROP || rEvent.nCode == NOTIFY_EXECUTEDROP) {
    rEvent.nResult =
        (rEvent.nCode == NOTIFY_QUERYDROP ? QueryDrop(rEvent.pData) : ExecuteDrop(rEvent.pData))
            ? 1
            : 0;
    return 1;
  }
  return FrameworkDockingWindow::PreNotify(rEvent);
}

void HyperlinkBar::Layout() {
  // Negative when the bar is wider than its resource; the clamp below then holds the fields at
  // their resource width.
  const int32_t nMissing = nInitWidth - GetOutputSizePixel().Width();
  bool bChanged = false;
  int32_t aWidths[2] = {0, 0};
  HyperlinkBarField* aFields[2] = {&aNameField, &aUrlField};
  for (int n = 0; n < 2; ++n) {
    const HyperlinkBarField& r = *aFields[n];
    // With 50 pixels missing and shares of 30 and 70, the name field gives up 15 and the URL field
    // 35.
    const int32_t nWant = r.GetResourceWidth() - nMissing * r.GetShare() / 100;
    // The inner minimum keeps the lower bound from exceeding the upper one, which std::clamp
    // requires.
    aWidths[n] =
        std::clamp(nWant, std::min(r.GetMinWidth(), r.GetResourceWidth()), r.GetResourceWidth());
    bChanged = bChanged || aWidths[n] != r.GetSize().Width();
  }
  if (!bChanged) return;
  // Painting is held back until all controls have moved, so no intermediate arrangement shows.
  SetUpdateMode(false);
  for (int n = 0; n < 2; ++n) aFields[n]->SetSize(Size(aWidths[n], aFields[n]->GetSize().Height()));
  // Each position builds on the one before. With the name field at 10 and 100 wide, the label goes
  // to 113; a label of 40 puts the URL field at 156, and a width of 200 there puts the tool box at
  // 362.
  int32_t nLeft = aNameField.GetPosition().X() + aWidths[0] + kLabelGap;
  aLabel.SetPosition(Point(nLeft, aLabel.GetPosition().Y()));
  nLeft += aLabel.GetSize().Width() + kUrlGap;
  aUrlField.SetPosition(Point(nLeft, aUrlField.GetPosition().Y()));
  nLeft += aWidths[1] + kToolBoxGap;
  aToolBox.SetPosition(Point(nLeft, aToolBox.GetPosition().Y()));
  SetUpdateMode(true);
}

void HyperlinkBar::Resize() {
  if (GetOutputSizePixel().Width() > 0) Layout();
  FrameworkDockingWindow::Resize();
}

void HyperlinkBar::Resizing(Size& rSize) {
  // Only the upper limit is applied here; the lower one was given to the window in the
  // constructor.
  rSize.Width() = std::min(rSize.Width(), nInitWidth);
  rSize.Height() = std::min(rSize.Height(), nHeight);
  FrameworkDockingWindow::Resizing(rSize);
}

// The controls stand in one row, so the left and right edges are refused and the bar stays where
// it was.
uint16_t HyperlinkBar::CheckAlignment(uint16_t nCurrent, uint16_t nRequested) {
  switch (nRequested) {
    case CHILDWINDOW_ALIGN_TOP:
    case CHILDWINDOW_ALIGN_BOTTOM:
    case CHILDWINDOW_ALIGN_FLOATING: return nRequested;
    default: return nCurrent;
  }
}

Size HyperlinkBar::CalcDockingSize(uint16_t nAlign) {
  if (nAlign == CHILDWINDOW_ALIGN_LEFT || nAlign == CHILDWINDOW_ALIGN_RIGHT) return Size();
  return FrameworkDockingWindow::CalcDockingSize(nAlign);
}
