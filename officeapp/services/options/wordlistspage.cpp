/*
 * Edits the two word lists in list boxes and leaves the lists themselves alone until FillItemSet.
 * Reset copies words and flags from the application's autocorrect list into the controls, the
 * handlers work on the controls only, and FillItemSet carries the differences back. The item sets
 * passed in are not used. Both groups share one set of handlers, and GroupOf tells from the
 * calling control which group is meant.
 */
#include "services/options/wordlistspage.h"

#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "kotlib/configitem.h"
#include "koxlib/autocorrectlist.h"
#include "services/options/officeresources.h"

WordListsPage::Group::Group(Window* pPage, uint16_t nGroupId, uint16_t nFieldId,
                            uint16_t nListId, uint16_t nNewId, uint16_t nDeleteId,
                            uint16_t nCheckId, uint32_t nNewFlag)
    : aGroup(pPage, TlvResId(nGroupId)),
      aField(pPage, TlvResId(nFieldId), false),
      aList(pPage, TlvResId(nListId)),
      aNew(pPage, TlvResId(nNewId)),
      aDelete(pPage, TlvResId(nDeleteId)),
      aCheck(pPage, TlvResId(nCheckId)),
      nFlag(nNewFlag) {}

WordListsPage::WordListsPage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TlvResId(RESOURCE_ID), rSet),
      aFirst(this, 16, 17, 18, 19, 20, 43, 0x200),
      aSecond(this, 21, 22, 23, 24, 25, 44, 0x400) {
  EndOfficeResource();
  for (Group* p : {&aFirst, &aSecond}) {
    p->aField.SetModifyHdl(Link::Create<&WordListsPage::ModifyHdl>(this));
    // Return in the field does the same as a click on New.
    p->aField.SetReturnHdl(Link::Create<&WordListsPage::ReturnHdl>(this));
    p->aList.SetSelectHdl(Link::Create<&WordListsPage::SelectHdl>(this));
    p->aNew.SetClickHdl(Link::Create<&WordListsPage::ButtonHdl>(this));
    p->aDelete.SetClickHdl(Link::Create<&WordListsPage::DeleteHdl>(this));
  }
}

WordListsPage::~WordListsPage() = default;

// Only the second group's controls are compared, so whatever is not among them counts as the first
// group's.
WordListsPage::Group& WordListsPage::GroupOf(const Window* pControl) {
  const Group& r = aSecond;
  return pControl == &r.aField || pControl == &r.aList || pControl == &r.aNew ||
                 pControl == &r.aDelete
             ? aSecond
             : aFirst;
}

// Lets a new word be added and a listed one be deleted, never both; with an empty field both
// buttons are off.
void WordListsPage::Changed(Group& rGroup) {
  const String aText = rGroup.aField.GetText();
  const bool bFound = rGroup.aList.GetEntryPos(aText) != LISTBOX_ENTRY_NOTFOUND;
  rGroup.aNew.Enable(!bFound && !aText.IsEmpty());
  rGroup.aDelete.Enable(bFound && !aText.IsEmpty());
}

int32_t WordListsPage::NewHdl(Window* pSource) {
  Group& rGroup = GroupOf(pSource);
  const String aText = rGroup.aField.GetText();
  // Return gets here even while New is disabled, so empty text has to be stopped here too.
  if (!aText.IsEmpty()) rGroup.aList.InsertEntry(aText);
  Changed(rGroup);
  return 0;
}

int32_t WordListsPage::DeleteHdl(Button* pButton) {
  Group& rGroup = GroupOf(pButton);
  rGroup.aList.RemoveEntry(rGroup.aField.GetText());
  // The field keeps the deleted word, so New normally comes on again and can put it back.
  Changed(rGroup);
  return 0;
}

int32_t WordListsPage::SelectHdl(ListBox* pList) {
  Group& rGroup = GroupOf(pList);
  if (rGroup.aList.GetSelectEntryCount()) rGroup.aField.SetText(rGroup.aList.GetSelectEntry());
  rGroup.aNew.Enable(false);
  rGroup.aDelete.Enable(true);
  return 0;
}

int32_t WordListsPage::ModifyHdl(Edit* pField) {
  Changed(GroupOf(pField));
  return 0;
}

void WordListsPage::Reset(const ItemSet&) {
  TlvApplication* pApp = TlvApplication::Get();
  auto* pList = pApp ? static_cast<AutoCorrectList*>(pApp->GetAutoCorrectList()) : nullptr;
  uint16_t nList = 1;
  for (Group* p : {&aFirst, &aSecond}) {
    p->aList.Clear();
    if (const AutoCorrectWordList* pWords = pList ? pList->GetWordList(nList) : nullptr)
      for (const String& rWord : pWords->GetWords()) p->aList.InsertEntry(rWord);
    p->aCheck.Check(pList && pList->IsFlag(p->nFlag));
    // Remembered so that FillItemSet can tell whether the user changed the box.
    p->bSavedCheck = p->aCheck.IsChecked();
    Changed(*p);
    ++nList;
  }
}

bool WordListsPage::FillItemSet(ItemSet&) {
  TlvApplication* pApp = TlvApplication::Get();
  auto* pList = pApp ? static_cast<AutoCorrectList*>(pApp->GetAutoCorrectList()) : nullptr;
  if (!pList) return false;
  for (uint16_t nList : {uint16_t{2}, uint16_t{1}}) {
    AutoCorrectWordList* pWords = pList->ChangeWordList(nList);
    if (!pWords) continue;
    ListBox& rBox = GetGroup(nList).aList;
    // Runs from the end, because a removal moves up the words behind it: with three words n is 2,
    // 1, 0. An empty list is skipped.
    for (uint16_t n = pWords->Count(); n-- > 0;) {
      const String aWord = pWords->GetWord(n);
      if (rBox.GetEntryPos(aWord) == LISTBOX_ENTRY_NOTFOUND) (void)pWords->Remove(aWord);
    }
    for (uint16_t n = 0; n < rBox.GetEntryCount(); ++n) (void)pWords->Insert(rBox.GetEntry(n));
    (void)pList->Save();
  }
  bool bFlags = false;
  for (Group* p : {&aFirst, &aSecond}) {
    if (p->aCheck.IsChecked() == p->bSavedCheck) continue;
    pList->SetFlags(p->nFlag, p->aCheck.IsChecked());
    bFlags = true;
  }
  // The flags are stored with item 14: a change must reach its record.
  if (bFlags)
    if (ConfigItem* pItem = pApp->GetAutoCorrectConfig()) pItem->MarkChanged();
  // False even after changes, since they went straight to the list and nothing was put into the
  // set.
  return false;
}
