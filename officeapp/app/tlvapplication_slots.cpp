// The application's own slot handlers: messages, options, the wait cursor, the user's address,
// the linguistic toggles, the address book, the file dialog, ".AutoBrowse" and the forwarding
// of the other modules' slots.
#include <new>

#include "app/application.h"
#include "app/messagedialog.h"
#include "controls/filedialog.h"
#include "core/tbxmodule.h"
#include "kotlib/boolitem.h"
#include "kotlib/configitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/whichiterator.h"
#include "koxlib/languageitem.h"
#include "kutils/url.h"
#include "longvalueitem.h"
#include "qimlib/qimaddressitem.h"
#include "qimlib/qimdialogobject.h"
#include "qimlib/qimentries.h"
#include "qimlib/qimfiledialog.h"
#include "qimlib/qimlinguitem.h"
#include "qimlib/qimpairitem.h"
#include "tavfrm/callmode.h"
#include "tavfrm/configstore.h"
#include "tavfrm/messagerefitem.h"
#include "tavfrm/request.h"
#include "tlvapplication.h"
#include "tlvdatacontext.h"
#include "tlvhandleregistry.h"
#include "tlvlingusettings.h"
#include "tlvmodulestub.h"
#include "tlvresid.h"
#include "tlvservicehooks.h"

namespace {

// The language stored for 0 and for ids beyond the last known one.
constexpr uint16_t kDefaultLanguage = 1031;
// The last id still accepted as it stands; the range check in ExecuteGeneralOptions includes it.
constexpr uint16_t kLastLanguage = 6153;
// Executed "later and as from the keyboard", as the options dialogs hand their settings on.
constexpr uint16_t kOptionsCallMode = CALLMODE_LATER | CALLMODE_KEYBOARD;
// The items of a message reply that choose its kind after the first two, each over the last.
constexpr uint16_t kLaterKinds[] = {5361, 5383, 5363, 5362};
// The loops over these two slots test for 12021 (online spelling) and treat the other as 12022
// (hide marks). A further id added here would be handled as hide marks unless those tests change
// too.
constexpr uint16_t kSpellSlots[] = {12021, 12022};

// The boxes of ".AutoBrowse" (a Yes answer shows the address book).
constexpr uint16_t kBoxNotFound = 16503;
constexpr uint16_t kBoxNoAddress = 16504;
constexpr uint16_t kBoxSeveral = 16502;
constexpr uint16_t kBoxNoSelection = 16506;
constexpr uint16_t kBoxNoWebAddress = 16507;

// Any answer other than Yes, closing the box included, counts as a refusal.
bool AskYes(uint16_t nBox) {
  QueryMessageDialog aBox(Application::GetMainWindow(), TlvResId(nBox));
  return aBox.Execute() == RET_YES;
}

// An unchecked cast: it is right just for the module from GetDatabaseModule. Null stays null.
TbxModule* AsDatabase(Module* pModule) { return static_cast<TbxModule*>(pModule); }

// A name read as a web address: a text with a protocol as it stands, a host name ("www.x.de")
// as an address of the web; only the web's addresses count.
bool ParseWebAddress(const String& rText, String& rAddress) {
  Url aUrl(rText);
  if (!aUrl.IsValid() && rText.Search(':') == STRING_NOTFOUND)
    aUrl = Url(String("http://") + rText);
  if (aUrl.GetProtocol() != URL_PROTOCOL_HTTP) return false;
  rAddress = aUrl.GetText();
  return true;
}

// The text selected in the framework's current view; the application has no views of its own
// to ask yet, so there is none.
bool GetCurrentViewSelection(String&) { return false; }

}  // namespace

// Every case ends at the Done after the switch, and those with an answer set the return value
// before it. A missing hook, argument or module makes the case do nothing, but the request is
// still finished.
void TlvApplication::ExecuteSlot(Request& rRequest) {
  TlvServiceHooks& rHooks = GetTlvServiceHooks();
  const uint16_t nSlot = rRequest.GetSlot();
  switch (nSlot) {
    case 5339:
      if (rHooks.pCompose) rHooks.pCompose(*this, rRequest.GetArgs(), 5339, nullptr);
      break;
    case 5380: {
      // A counted reference: the message lives while the request that carries it waits.
      MessageCacheEntry* pMessage = nullptr;
      if (const auto* p = rRequest.GetArgOf<MessageRefItem>(5380)) pMessage = p->GetEntry();
      uint16_t nKind = 0;
      // The kind is settled by overwriting, so the last match wins. Argument 5339 gives 5339 with
      // a message and 5500 without one; if 5361 and 5362 are both present as well, the result is
      // 5362, because it stands last in kLaterKinds. A kind of 0 means that nothing was chosen.
      if (rRequest.GetArg(9104)) nKind = 5329;
      if (rRequest.GetArg(5339)) nKind = pMessage ? 5339 : 5500;
      for (const uint16_t nId : kLaterKinds)
        if (rRequest.GetArg(nId)) nKind = nId;
      // The tests run from left to right: without a kind or a hook nothing is composed and the
      // reply is false.
      const bool bComposed =
          nKind && rHooks.pCompose && rHooks.pCompose(*this, rRequest.GetArgs(), nKind, pMessage);
      static_cast<void>(rRequest.SetReturnValue(BoolItem(5380, bComposed)));
      break;
    }
    case 10424: {
      ItemSet aSet(GetItemPool(), {{10424, 10424}});
      if (rHooks.pRunAutoCorrectDialog)
        rHooks.pRunAutoCorrectDialog(Application::GetMainWindow(), aSet);
      break;
    }
    case 10441:
      // The caller gets a registry handle for the path list, which GetPathList makes here if it
      // does not exist yet. The handle is good until ReleaseSharedObjects withdraws the list.
      static_cast<void>(rRequest.SetReturnValue(
          LongValueItem(10441, TlvHandleRegistry::HandleOf(GetPathList()))));
      break;
    case 12021:
    case 12022:
      // The new value has to come with the request; without the argument the setting stays as it
      // is and is not toggled.
      if (const auto* p = rRequest.GetArgOf<BoolItem>(nSlot)) {
        if (TlvLinguSettings* pLingu = GetLinguSettings()) {
          if (nSlot == 12021)
            pLingu->SetOnlineSpelling(p->GetValue());
          else
            pLingu->SetHideMarks(p->GetValue());
          GetLinguConfig()->MarkChanged();
        }
      }
      break;
    case 12212:
      // This toggles the book and may load the database module to do so. The two lowest bits of
      // nFlags are passed on when the book is opened.
      if (Module* pModule = GetDatabaseModule()) {
        TbxModule* pDatabase = AsDatabase(pModule);
        if (pDatabase->GetAddressBook())
          pDatabase->CloseAddressBook();
        else
          pDatabase->OpenAddressBook((nFlags & 1) != 0, (nFlags & 2) != 0);
      }
      // Done even when no module could be loaded, so that a control bound to the slot asks
      // GetSlotState again and shows the real state.
      GetBindings().Invalidate(12212);
      break;
    default: break;
  }
  rRequest.Done();
}

void TlvApplication::GetSlotState(ItemSet& rState) {
  WhichIterator aIter(rState);
  // The ids the caller asks for are walked through; 0 marks their end.
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich()) {
    bool bPut = true;
    switch (nWhich) {
      case 12007:
        // Without linguistic settings the item is left out. bPut then keeps its true, so the loop
        // goes on with the next id.
        if (TlvLinguSettings* pLingu = GetLinguSettings())
          bPut = rState.Put(LanguageItem(12007, pLingu->GetDefaultLanguage()));
        break;
      case 12021:
      case 12022:
        if (TlvLinguSettings* pLingu = GetLinguSettings())
          bPut = rState.Put(BoolItem(nWhich, nWhich == 12021 ? pLingu->IsOnlineSpelling()
                                                             : pLingu->IsHideMarks()));
        break;
      case 12212: bPut = rState.Put(BoolItem(12212, IsAddressBookOpen())); break;
      // Any other id is answered with false, so a slot that needs a real state has to get its own
      // case above.
      default: bPut = rState.Put(BoolItem(nWhich, false)); break;
    }
    // A put that fails ends the whole query, and the ids after it stay unanswered.
    if (!bPut) return;
  }
}

void TlvApplication::ExecuteDialogSlot(Request& rRequest) {
  switch (rRequest.GetSlot()) {
    case 5959:
      // The request is finished before the dialog starts and once more after the switch, so this
      // code counts on a second Done doing no harm. Slot 30783 works the same way.
      rRequest.Done();
      QimMacroDialog(1, 0);
      break;
    case 10416: ExecuteInternetOptions(); break;
    case 10432: ExecuteGeneralOptions(); break;
    case 10550: Application::BeginWaitCursor(); break;
    case 10551: Application::EndWaitCursor(); break;
    case 10552:
      static_cast<void>(rRequest.SetReturnValue(BoolItem(10552, Application::IsWaitCursor())));
      break;
    case 12006:
      if (const auto* p = rRequest.GetArgs() ? rRequest.GetArgOf<QimAddressItem>(12006) : nullptr)
        p->Store(GetConfigManager());
      break;
    case 30783:
      rRequest.Done();
      if (QimDialogObject* pDialogs = GetDialogObject()) {
        pDialogs->CreateIdeWindow();
        pDialogs->ShowIdeWindow();
      }
      break;
    default: break;
  }
  rRequest.Done();
}

void TlvApplication::ExecuteInternetOptions() {
  ItemSet aSet(GetItemPool(), {{12000, 12069}, {12066, 12066}, {5964, 5964}});
  FillOptions(aSet);
  // The dialog hands its changed settings back in a new set that this method then owns. They are
  // applied just when the result is 1 and a set came back.
  std::unique_ptr<ItemSet> pOut;
  auto pRun = GetTlvServiceHooks().pRunInternetDialog;
  if (pRun && pRun(Application::GetMainWindow(), aSet, pOut) == 1 && pOut) SetOptions(*pOut);
}

// Works in three steps: it gathers the present settings into one set, lets the dialog change them,
// then hands each returned item to its owner, which is the configuration, the linguistic settings,
// the spell flags or the dispatcher. A missing owner skips its items in both directions.
void TlvApplication::ExecuteGeneralOptions() {
  ItemSet aSet(GetItemPool(), {{12062, 12063},
                               {12000, 12069},
                               {12007, 12022},
                               {5320, 5320},
                               {5324, 5324},
                               {12067, 12068}});
  FillOptions(aSet);
  ConfigStore* pStore = GetConfigManager();
  TlvLinguSettings* pLingu = GetLinguSettings();
  bool bPut = aSet.Put(QimAddressItem(12006, pStore));
  if (pLingu) {
    uint8_t nFirst = 0;
    uint8_t nSecond = 0;
    pLingu->GetSubRecord(nFirst, nSecond);
    // Put stands left of the && so that it still runs after an earlier put has failed; the other
    // way round, one failure would skip all later items.
    bPut = aSet.Put(QimLinguItem(12009, pLingu->GetService())) && bPut;
    bPut = aSet.Put(QimPairItem(12012, nFirst, nSecond)) && bPut;
  }
  Dispatcher& rDispatcher = GetDispatcher();
  std::unique_ptr<PoolItem> pState;
  // An answer counts from 32 upwards and with an item at hand; below that the set gets no 12007
  // from here.
  if (rDispatcher.QueryState(12007, pState) >= 32 && pState) {
    // The language is read through the item's text, so the type of the state item does not matter:
    // GetSlotState answers with a LanguageItem, while the set for the dialog gets a UInt16Item.
    int32_t nLanguage = pState->GetValueText().ToInt32();
    bPut = aSet.Put(UInt16Item(12007, static_cast<uint16_t>(nLanguage))) && bPut;
  }
  for (const uint16_t nSlot : kSpellSlots) {
    // Cleared first, so that an item left from the previous query is not taken for the answer to
    // this one.
    pState.reset();
    // The state the dispatcher reports comes first and the stored setting is the fallback.
    // SetWhich gives the item the slot's own id, under which the dialog's result is searched
    // later.
    if (rDispatcher.QueryState(nSlot, pState) >= 32 && pState) {
      pState->SetWhich(nSlot);
      bPut = aSet.Put(*pState) && bPut;
    } else if (pLingu) {
      const bool bOn = nSlot == 12021 ? pLingu->IsOnlineSpelling() : pLingu->IsHideMarks();
      bPut = aSet.Put(BoolItem(nSlot, bOn)) && bPut;
    }
  }
  pState.reset();
  // Remembered until after the dialog: 12016 is executed at the end just when it could be offered
  // here.
  const bool bOffered16 = rDispatcher.QueryState(12016, pState) >= 32 && pState;
  if (bOffered16) {
    pState->SetWhich(12016);
    bPut = aSet.Put(*pState) && bPut;
  }
  TlvSpellFlags* pFlags = GetSpellFlagsView();
  if (pFlags) {
    // Flags 1 and 2 travel in one number: flag 1 alone gives 0x10, flag 2 alone 0x08, both
    // together 0x18. The same masks take them apart again after the dialog, so both places must
    // change together.
    const uint16_t nBits = static_cast<uint16_t>((pFlags->GetFlag(1) ? 0x10 : 0) |
                                                 (pFlags->GetFlag(2) ? 0x08 : 0));
    bPut = aSet.Put(BoolItem(5320, pFlags->GetFlag(0))) && bPut;
    bPut = aSet.Put(UInt16Item(5324, nBits)) && bPut;
  }
  // A set that lacks what could not be put (memory short) is shown all the same.
  (void)bPut;

  std::unique_ptr<ItemSet> pOut;
  auto pRun = GetTlvServiceHooks().pRunLanguageDialog;
  // Any result other than 1, or a missing set, leaves before the first setting is touched.
  if (!pRun || pRun(Application::GetMainWindow(), aSet, pOut) != 1 || !pOut) return;
  const ItemSet& rOut = *pOut;
  SetOptions(rOut);
  if (const auto* p = rOut.GetItemOf<QimAddressItem>(12006, false)) p->Store(pStore);
  const auto* pChangedMark = rOut.GetItemOf<BoolItem>(12015, false);
  bool bChanged = pChangedMark && pChangedMark->GetValue();
  // The presence of the item counts as a change, even if both values equal the old ones.
  if (const auto* p = rOut.GetItemOf<QimPairItem>(12012, false); p && pLingu) {
    pLingu->SetSubRecord(p->GetValue().first, p->GetValue().second);
    bChanged = true;
  }
  if (const PoolItem* p = rOut.GetItem(12007, false)) {
    int32_t nLanguage = p->GetValueText().ToInt32();
    // The check is made on the 32-bit value, before the cast could cut a large number down to a
    // valid-looking one. 6153 is kept; 0, -1 and 6154 all become 1031.
    if (nLanguage <= 0 || nLanguage > kLastLanguage) nLanguage = kDefaultLanguage;
    const auto nStored = static_cast<uint16_t>(nLanguage);
    if (pLingu) pLingu->SetDefaultLanguage(nStored);
    const LanguageItem aLanguage(12007, nStored);
    rDispatcher.Execute(12007, kOptionsCallMode, {&aLanguage});
    bChanged = true;
  }
  for (const uint16_t nSlot : kSpellSlots) {
    const auto* p = rOut.GetItemOf<BoolItem>(nSlot, false);
    if (!p) continue;
    // The slot is executed later, so the value is also written into the settings now. Otherwise a
    // store further down would still save the old one.
    rDispatcher.Execute(nSlot, kOptionsCallMode, {p});
    if (!pLingu) continue;
    if (nSlot == 12021)
      pLingu->SetOnlineSpelling(p->GetValue());
    else
      pLingu->SetHideMarks(p->GetValue());
    // These two switches do not set bChanged: changed alone, they are marked for saving but not
    // stored at once.
    GetLinguConfig()->MarkChanged();
  }
  if (bChanged && pLingu) {
    ConfigItem* pItem = GetLinguConfig();
    pItem->MarkChanged();
    // When the store fails the item is marked again, so that the change still counts as unsaved.
    if (pStore && !pStore->StoreItem(*pItem)) pItem->MarkChanged();
    rDispatcher.Execute(10446, CALLMODE_LATER, {});
  }
  if (pFlags) {
    if (const auto* p = rOut.GetItemOf<BoolItem>(5320, false)) pFlags->SetFlag(0, p->GetValue());
    if (const auto* p = rOut.GetItemOf<UInt16Item>(5324, false)) {
      pFlags->SetFlag(1, (p->GetValue() & 0x10) != 0);
      pFlags->SetFlag(2, (p->GetValue() & 0x08) != 0);
    }
  }
  // Not executed when the slot gave no state before the dialog, even if the returned set holds the
  // item.
  if (bOffered16)
    if (const PoolItem* p = rOut.GetItem(12016, false)) rDispatcher.Execute(12016, kOptionsCallMode, {p});
}

void TlvApplication::ExecuteFileDialog(Request& rRequest) {
  String aFlags;
  if (const auto* p = rRequest.GetArgOf<StringItem>(5306)) aFlags = p->GetValue();
  aFlags.Upper();
  // The option text is searched for single letters, in either case and any order. "os" gives
  // 0x1000 | 0x2000 = 0x3000 and the plain dialog; "gs" gives 0x2000 and the dialogs library's
  // one.
  uint16_t nStyle = 0;
  if (aFlags.Search('O') != STRING_NOTFOUND) nStyle = 0x1000;
  if (aFlags.Search('S') != STRING_NOTFOUND) nStyle = static_cast<uint16_t>(nStyle | 0x2000);
  std::unique_ptr<FileDialog> pDialog;
  if (aFlags.Search('G') != STRING_NOTFOUND)
    pDialog.reset(new (std::nothrow) QimFileDialog(nullptr, nStyle, 0, String()));
  else
    pDialog.reset(new (std::nothrow) NotifyFileDialog(nullptr, nStyle));
  // Stays empty when the dialog could not be made or was cancelled. The caller gets a string in
  // every case and has to read an empty one as no file.
  String aResult;
  if (pDialog) {
    if (const auto* p = rRequest.GetArgOf<StringItem>(5307)) pDialog->SetText(p->GetValue());
    if (const auto* p = rRequest.GetArgOf<StringItem>(5308)) pDialog->SetPath(p->GetValue());
    if (pDialog->Execute() == 1) aResult = pDialog->GetPath();
    pDialog.reset();
  }
  static_cast<void>(rRequest.SetReturnValue(StringItem(0, aResult)));
  rRequest.Done();
}

// Looks for a web address and opens it. Each pass of the loop either fills aAddress, which ends
// the loop, or turns a selection into aLookup for the next pass, or breaks after a question to the
// user. An address given with the request skips the loop altogether.
void TlvApplication::ExecuteAutoBrowse(Request& rRequest) {
  String aAddress;
  String aLookup;
  if (const auto* p = rRequest.GetArgOf<StringItem>(12217)) aAddress = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<StringItem>(6304)) aLookup = p->GetValue();
  TbxModule* pDatabase = AsDatabase(GetDatabaseModule());
  auto ShowBook = [this]() { ShowAddressBook(true); };
  while (aAddress.IsEmpty()) {
    if (aLookup.IsEmpty()) {
      String aSelected;
      if (!GetCurrentViewSelection(aSelected)) break;
      // A selection that spans lines is joined, so an address broken over two lines is read as
      // one.
      aSelected.EraseAllChars('\n').EraseAllChars('\r');
      if (aSelected.IsEmpty()) {
        if (AskYes(kBoxNoSelection)) ShowBook();
        break;
      }
      const Url aUrl(aSelected);
      // There are three outcomes: a web address is taken at once, a text that is no address
      // becomes the name to look up in the next pass, and a valid address of another protocol
      // leads to the question.
      if (aUrl.GetProtocol() == URL_PROTOCOL_HTTP) {
        aAddress = aUrl.GetText();
      } else if (!aUrl.IsValid()) {
        aLookup = aSelected;
      } else {
        if (AskYes(kBoxNoWebAddress)) ShowBook();
        break;
      }
      continue;
    }
    String aFound;
    uint16_t nVariant = 0;
    // Asks for field 2, the one NewAddress is also given below. Without a database module the
    // count is 0, so the name can still pass as a web address.
    const uint32_t nMatches = pDatabase ? pDatabase->LookupAddress(aLookup, aFound, 2, nVariant) : 0;
    if (nMatches == 1) {
      if (!aFound.IsEmpty()) {
        aAddress = aFound;
        continue;
      }
      if (AskYes(kBoxNoAddress)) {
        ShowBook();
        // pDatabase needs no test here or in the branch for several matches, since a count above 0
        // can come just from a loaded module. nVariant carries the lookup's variant on into the
        // search.
        pDatabase->SearchAddress(aLookup, nVariant);
      }
      break;
    }
    if (nMatches > 1) {
      if (AskYes(kBoxSeveral)) {
        ShowBook();
        // The asterisk widens the search to names that begin with the text: "abc" is searched as
        // "abc*".
        pDatabase->SearchAddress(aLookup + String("*"), nVariant);
      }
      break;
    }
    aLookup.EraseLeadingChars().EraseTrailingChars();
    String aUpper(aLookup);
    aUpper.Upper();
    const bool bLooksWeb = (aLookup.Search('.') != STRING_NOTFOUND &&
                            aLookup.Search(' ') == STRING_NOTFOUND) ||
                           aUpper == String("WWW");
    // If the text turns out not to be a web address, aAddress is still empty and control falls
    // through to the question.
    if (bLooksWeb && ParseWebAddress(aLookup, aAddress)) {
      aLookup = String();
      continue;
    }
    if (AskYes(kBoxNotFound)) {
      ShowBook();
      // The module is asked for again instead of using pDatabase, which may be null from the start
      // of the method while the toggle in ShowBook has loaded it since.
      if (TbxModule* pOpen = AsDatabase(GetDatabaseModule())) pOpen->NewAddress(aLookup, 2);
    }
    break;
  }
  // Still empty after each break above, so nothing is opened when the search was given up.
  if (!aAddress.IsEmpty()) {
    const StringItem aUrl(5507, aAddress);
    GetDispatcher().Execute(5596, CALLMODE_KEYBOARD, {&aUrl});
  }
  rRequest.Done();
}

// Finishes the request whether or not the module loads. The module must not be used after EndUse,
// which matches the successful Load; after a failed one there is nothing to end.
void TlvApplication::ForwardToModule(uint16_t nAppSlot, Request& rRequest) {
  Module* pSlotModule = TlvModuleStub::GetSlotModule(nAppSlot);
  Module* pModule = pSlotModule ? pSlotModule->Load() : nullptr;
  if (pModule) {
    if (!pModule->ExecuteModuleSlot(rRequest, 0)) rRequest.Done();
    pModule->EndUse();
  }
  rRequest.Done();
}

void TlvApplication::ExecuteDrawModuleSlot(Request& rRequest) {
  ForwardToModule(APPDATA_DRAW, rRequest);
}

void TlvApplication::ExecuteCalcModuleSlot(Request& rRequest) {
  ForwardToModule(APPDATA_CALC, rRequest);
}

void TlvApplication::ExecuteFormulaImageSlot(Request& rRequest) {
  if (rRequest.GetSlot() == 10436)
    ForwardToModule(APPDATA_FORMULA, rRequest);
  else if (rRequest.GetSlot() == 10438)
    ForwardToModule(APPDATA_IMAGE, rRequest);
  rRequest.Done();
}

// Unlike ForwardToModule, this calls the object in the slot directly, without Load, and so has no
// EndUse to match.
void TlvApplication::ExecuteWriterModuleSlot(Request& rRequest) {
  if (Module* pModule = TlvModuleStub::GetSlotModule(APPDATA_WRITER))
    if (!pModule->ExecuteModuleSlot(rRequest, 0)) rRequest.Done();
  rRequest.Done();
}

void TlvApplication::ExecuteDatabaseSlot(Request& rRequest) {
  // Finished here just when there is no data context or it declines; a request it accepts is left
  // to it.
  if (!pDataContext || !pDataContext->Execute(rRequest)) rRequest.Done();
}

void TlvApplication::GetAddressState(ItemSet& rState) {
  WhichIterator aIter(rState);
  // Ids other than 12006 are passed over without an answer, and a failed put ends the query.
  for (uint16_t nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    if (nWhich == 12006 && !rState.Put(QimAddressItem(12006, GetConfigManager()))) return;
}
