// AddressBook: the module's modeless address book window over the address source. It shows
// one record at a time in 18 fields, steps through the records, adds, changes and deletes
// them, searches by example (criteria typed into the fields, "*" and "?" as wildcards) and
// hands the current address to the active document through framework requests (insert the
// address or its fields, open its home page, write to it). Its modes: 0 browse, 1 search
// entry, 2 the search's result. Edits are stored before every move, mode change and request.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/addressrecord.h"
#include "core/focusringwindow.h"
#include "kutils/string.h"
#include "tavfrm/controlleritem.h"

class AddressCursor;
class Button;
class ComboBox;
class Edit;
class FixedText;
class InfoMessageDialog;
class RecordNumberEdit;
class RingComboBox;
class RingEdit;
class RingImageButton;
class RingPushButton;
class TbeDatabase;
class TbxModule;
class ToolBox;

// The request items of the tool box.
constexpr uint16_t ADDRESSBOOK_ITEM_INSERT = 21;
constexpr uint16_t ADDRESSBOOK_ITEM_FIELDS = 22;
constexpr uint16_t ADDRESSBOOK_ITEM_HOMEPAGE = 27;
constexpr uint16_t ADDRESSBOOK_ITEM_MAIL = 28;

constexpr uint16_t ADDRESSBOOK_BROWSE = 0;
constexpr uint16_t ADDRESSBOOK_SEARCH_ENTRY = 1;
constexpr uint16_t ADDRESSBOOK_SEARCH_RESULT = 2;

class AddressBook final : public FocusRingWindow {
 public:
  // Builds the window from its resource and opens the source; rbOpened tells whether it can
  // be used (otherwise the caller destroys it at once).
  AddressBook(Window* pNewParent, bool& rbOpened, TbxModule* pNewModule, bool bAllowInsert,
              bool bAllowFields);
  ~AddressBook() override;

  // Stores pending edits and opens the (new) source again; false when it cannot be used.
  bool Reopen();
  // Enters the search with the text in the name (1) or company (2) field and runs it.
  void Search(const String& rText, uint16_t nField);
  // Starts a new record with the text in the name (1) or company (2) field.
  void NewAddress(const String& rText, uint16_t nField);
  // Stores the fields when they were changed.
  void CommitRecord();

  // Sends the request of a tool box item, as selecting it does.
  void SelectItem(uint16_t nItem) {
    if (!bDisabled) SendRequests(nItem);
  }

  void ControlModified(Control* pControl) override;
  // Keeps the place and the rolled-up state, returns to the full table, and goes.
  bool OnClose() override;

  // What the window shows, for those who drive it.
  Edit& GetField(uint16_t nIndex) const { return *aFields[nIndex]; }
  RecordNumberEdit& GetRecordNumberField() const { return *pRecordNumber; }
  Button& GetModeButton() const;
  Button& GetFirstButton() const;
  Button& GetPreviousButton() const;
  Button& GetNextButton() const;
  Button& GetLastButton() const;
  Button& GetNewButton() const;
  Button& GetDeleteButton() const;
  Button& GetUndoButton() const;
  ToolBox& GetToolBox() const { return *pToolBox; }
  uint16_t GetMode() const { return nMode; }
  bool IsDisabled() const { return bDisabled; }
  AddressCursor* GetCursor() const { return pCursor.get(); }
  uint32_t GetTotal() const { return nTotal; }

 private:
  // The slot 5590 controller: whether the active document refuses the insert requests.
  class InsertState : public ControllerItem {
   public:
    InsertState(AddressBook& rNewOwner, Bindings& rBindings);
    void SlotStateChanged(uint16_t nSlot, uint16_t nState, const PoolItem* pState) override;

   private:
    AddressBook& rOwner;
  };

  bool OpenSource();
  void ShowRecord();
  void ReadFields(AddressRecord& rRecord) const;
  void ClearFields();
  void FillSalutations();
  void SetTitle();
  void UpdateNavigation();
  void EnableAll(bool bEnable);
  void EnableInsertItems();
  void EnableFieldItems();
  void SetFieldText(Edit& rField, const String& rText);
  void ShowAll();
  void RunSearch();
  bool HasRecords();
  // Moves with one of the cursor's moves, then shows where it stands.
  void MoveTo(bool (AddressCursor::*pMove)());
  void SendRequests(uint16_t nItem);
  void RestorePlace();
  String PlaceText() const;

  int32_t FirstHdl(Button*);
  int32_t PreviousHdl(Button*);
  int32_t NextHdl(Button*);
  int32_t LastHdl(Button*);
  int32_t NewHdl(Button*);
  int32_t DeleteHdl(Button*);
  int32_t UndoHdl(Button*);
  int32_t ModeHdl(Button*);
  int32_t RecordNumberHdl(RecordNumberEdit*);
  int32_t ToolBoxHdl(ToolBox*);
  int32_t GoneHdl(void*);

  std::unique_ptr<InsertState> pInsertState;
  std::vector<std::unique_ptr<FixedText>> aLabels;
  std::vector<std::unique_ptr<Control>> aControls;  // the ring's controls, owned
  std::array<Edit*, ADDRESS_TEXT_COUNT> aFields{};  // by record index
  RingComboBox* pSalutation = nullptr;
  RingPushButton* pModeButton = nullptr;
  RingImageButton* pFirst = nullptr;
  RingImageButton* pPrevious = nullptr;
  RecordNumberEdit* pRecordNumber = nullptr;
  RingImageButton* pNext = nullptr;
  RingImageButton* pLast = nullptr;
  RingPushButton* pNew = nullptr;
  RingPushButton* pDelete = nullptr;
  RingPushButton* pUndo = nullptr;
  std::unique_ptr<ToolBox> pToolBox;
  std::array<String, 3> aModeTexts;
  String aSalutations;
  std::unique_ptr<InfoMessageDialog> pNoMatchBox;
  std::unique_ptr<InfoMessageDialog> pNoAccessBox;

  std::unique_ptr<AddressCursor> pCursor;
  TbxModule* pModule = nullptr;
  TbeDatabase* pDatabase = nullptr;
  bool bRefuseInsert = false;
  bool bNewRecord = false;
  bool bDisabled = false;
  bool bModified = false;
  uint32_t nTotal = 0;
  uint16_t nMode = ADDRESSBOOK_BROWSE;
  String aFilter;
  String aTitle;
  bool bAllowItem21 = false;
  bool bAllowItem22 = false;
  // While the window sets the fields itself: no change of the user's.
  bool bFilling = false;
};
