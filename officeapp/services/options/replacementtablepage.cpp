/*
 * Edits the autocorrect replacements in a two-column list and applies them to the application's
 * list at the end. Reset copies the entries into lines of word, tab and replacement, each with a
 * marker telling plain text from formatted. The handlers keep the two fields, the selected line
 * and the buttons in step, and NewDelHdl changes only the page's lines. FillItemSet then compares
 * those lines with the real entries and deletes, replaces or adds accordingly.
 */
#include "services/options/replacementtablepage.h"

#include <typeinfo>
#include <vector>

#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "koxlib/autocorrectlist.h"
#include "services/options/officeresources.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"

namespace {

// The document of the current frame, whose selection a formatted entry takes.
DocumentShell* CurrentDocument() {
  ViewFrame* pFrame = ViewFrame::Current();
  return pFrame ? pFrame->GetDocument() : nullptr;
}

}  // namespace

ReplacementTablePage::ReplacementTablePage(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TlvResId(RESOURCE_ID), rSet),
      aGroup(this, TlvResId(30)),
      aTextOnly(this, TlvResId(34)),
      aWordLabel(this, TlvResId(39)),
      aWord(this, TlvResId(31), true),
      aReplacementLabel(this, TlvResId(40)),
      aReplacement(this, TlvResId(32), true),
      aList(this, TlvResId(33)),
      aNew(this, TlvResId(35)),
      aDelete(this, TlvResId(36)),
      aReplaceLabel(ResourceString(TlvResId(37))) {
  EndOfficeResource();
  // The button's original label is kept because ModifyHdl switches it between this text and
  // aReplaceLabel, depending on whether the word is already listed.
  aNewLabel = aNew.GetText();
  aWord.SetMaxTextLen(30);
  aList.SetTabs(1, 61);
  aWord.SetModifyHdl(Link::Create<&ReplacementTablePage::ModifyHdl>(this));
  aReplacement.SetModifyHdl(Link::Create<&ReplacementTablePage::ModifyHdl>(this));
  aWord.SetReturnHdl(Link::Create<&ReplacementTablePage::ReturnHdl>(this));
  aReplacement.SetReturnHdl(Link::Create<&ReplacementTablePage::ReturnHdl>(this));
  aList.SetSelectHdl(Link::Create<&ReplacementTablePage::SelectHdl>(this));
  aNew.SetClickHdl(Link::Create<&ReplacementTablePage::ButtonHdl>(this));
  aDelete.SetClickHdl(Link::Create<&ReplacementTablePage::ButtonHdl>(this));
}

ReplacementTablePage::~ReplacementTablePage() = default;

// The cast is unchecked, so the object that the application returns has to be an AutoCorrectList
// or a class derived from it.
AutoCorrectList* ReplacementTablePage::List() {
  TlvApplication* pApp = TlvApplication::Get();
  return pApp ? static_cast<AutoCorrectList*>(pApp->GetAutoCorrectList()) : nullptr;
}

void ReplacementTablePage::Reset(const ItemSet&) {
  AutoCorrectList* pList = List();
  aList.Clear();
  aSideList.Clear();
  nPageFlags = 0;
  bSelectionPresent = 0;
  // Formatted replacements need a list richer than the plain one.
  const bool bFormatted = pList && typeid(*pList) != typeid(AutoCorrectList);
  if (bFormatted) nPageFlags |= FormattedPossible;
  if (pList) {
    for (const AutoCorrectEntry& r : pList->GetEntries()) {
      // A plain list cannot handle formatted entries, so their words go to aSideList instead of
      // the visible list. There they block a new entry for the same word, and FillItemSet leaves
      // them untouched.
      if (!bFormatted && !r.bTextOnly) {
        (void)aSideList.Insert(r.aWord);
        continue;
      }
      String aLine = r.aWord;
      aLine += '\t';
      aLine += r.aReplacement;
      (void)aList.InsertLine(aLine, r.bTextOnly ? 0 : MarkFormattedLoaded);
      aTextOnly.Check(r.bTextOnly);
    }
  }
  aNew.Enable(false);
  aDelete.Enable(false);
  ViewShell* pView = ViewShell::Current();
  const String aSelection = pView ? pView->GetSelectionText(true) : String();
  // Text selected in the current view is offered as the replacement. With a formatted list the
  // text-only box starts clear, so the entry can take over the selection's formatting.
  if (!aSelection.IsEmpty()) {
    bSelectionPresent = 1;
    aReplacement.SetText(aSelection);
    aTextOnly.Check(!bFormatted);
  } else {
    aTextOnly.Enable(false);
  }
}

int32_t ReplacementTablePage::SelectHdl(ListBox*) {
  // ModifyHdl sets this flag when a typed word matches a line while a replacement is present. The
  // selection text in the field then survives this one call instead of being overwritten by the
  // line's old replacement.
  if ((nPageFlags & SkipNextSelection) && bSelectionPresent) {
    nPageFlags = static_cast<uint8_t>(nPageFlags & ~SkipNextSelection);
  } else if (const uint16_t nPos = aList.GetSelectEntryPos(); nPos != LISTBOX_ENTRY_NOTFOUND) {
    const String aLine = aList.GetEntry(nPos);
    aWord.SetText(TwoColumnListBox::FirstColumn(aLine));
    aReplacement.SetText(TwoColumnListBox::SecondColumn(aLine));
    // Marker 0 stands for plain text; both formatted markers clear the box.
    aTextOnly.Check(aList.GetEntryData(nPos) == 0);
  }
  aNew.Enable(false);
  aDelete.Enable(true);
  return 0;
}

int32_t ReplacementTablePage::ModifyHdl(Edit* pField) {
  const String aWordText = aWord.GetText();
  const String aReplacementText = aReplacement.GetText();
  if (pField == &aWord && !aWordText.IsEmpty()) {
    // A word that is already listed selects its line and turns the button into a replace button;
    // an unknown word clears the selection and restores the original label.
    const uint16_t nFound = aList.FindFirstColumn(aWordText);
    if (nFound != LISTBOX_ENTRY_NOTFOUND) {
      if (!aReplacementText.IsEmpty()) nPageFlags |= SkipNextSelection;
      aList.SelectEntryPos(nFound);
      SelectHdl(&aList);
      aNew.SetText(aReplaceLabel);
    } else {
      aList.SetNoSelection();
      aNew.SetText(aNewLabel);
      if (nPageFlags & ReplacementTyped) aTextOnly.Enable(false);
    }
    aDelete.Enable(nFound != LISTBOX_ENTRY_NOTFOUND);
  } else if (pField == &aReplacement) {
    // Once the user edits the replacement it no longer stands for the document's selection, so
    // NewDelHdl will store it as plain text.
    nPageFlags |= ReplacementTyped;
    if (aList.GetSelectEntryCount()) aNew.SetText(aReplaceLabel);
  }
  // Both fields are read again because SelectHdl may have replaced their texts above.
  const String aWordNow = aWord.GetText();
  const String aReplacementNow = aReplacement.GetText();
  const uint16_t nSelected = aList.GetSelectEntryPos();
  // The button needs both texts, a word outside aSideList and something to change. With the line
  // "teh", "the" selected, the replacement "the" leaves it disabled, while "then" enables it.
  aNew.Enable(!aWordNow.IsEmpty() && !aReplacementNow.IsEmpty() &&
              (nSelected == LISTBOX_ENTRY_NOTFOUND ||
               TwoColumnListBox::SecondColumn(aList.GetEntry(nSelected)) != aReplacementNow) &&
              !aSideList.Contains(aWordNow));
  return 0;
}

int32_t ReplacementTablePage::NewDelHdl(Window* pSource) {
  if (pSource == &aDelete) {
    if (const uint16_t nPos = aList.GetSelectEntryPos(); nPos != LISTBOX_ENTRY_NOTFOUND)
      aList.RemoveEntryAt(nPos);
  }
  const String aWordText = aWord.GetText();
  const String aReplacementText = aReplacement.GetText();
  // A source other than the New button adds an entry only while that button is enabled, so the
  // conditions of ModifyHdl hold there too.
  if ((pSource == &aNew || aNew.IsEnabled()) && !aWordText.IsEmpty() &&
      !aReplacementText.IsEmpty() && !aSideList.Contains(aWordText)) {
    String aLine = aWordText;
    aLine += '\t';
    aLine += aReplacementText;
    // The entry takes the formatted selection only if the replacement was not edited and text-only
    // is clear.
    const uint32_t nMarker =
        !(nPageFlags & ReplacementTyped) && !aTextOnly.IsChecked() ? MarkFormattedNew : 0;
    uint16_t nPos = aList.GetSelectEntryPos();
    // A selected line is replaced at its own position.
    if (nPos != LISTBOX_ENTRY_NOTFOUND) {
      aList.RemoveEntryAt(nPos);
      nPos = aList.InsertEntry(aLine, nPos);
    } else {
      nPos = 0;
      // Finds the first line whose word sorts after the new line: "foo" among "abc" and "teh" goes
      // to position 1. If there is none, the line goes to the end.
      while (nPos < aList.GetEntryCount() &&
             !(aLine < TwoColumnListBox::FirstColumn(aList.GetEntry(nPos))))
        ++nPos;
      nPos = aList.InsertEntry(aLine, nPos);
    }
    if (nPos != LISTBOX_ENTRY_NOTFOUND) {
      aList.SetEntryData(nPos, nMarker);
      aList.EntryInserted(nPos);
    }
  }
  // Brings selection, label and buttons in line with the changed list. After a deletion the word
  // is no longer found, so New becomes available for the texts still in the fields.
  ModifyHdl(&aWord);
  return 0;
}

bool ReplacementTablePage::FillItemSet(ItemSet&) {
  AutoCorrectList* pList = List();
  if (!pList) return false;
  DocumentShell* pDocument = CurrentDocument();
  // This is a copy on purpose: the Delete and Put calls below change the list's own entries during
  // the loop.
  const std::vector<AutoCorrectEntry> aEntries = pList->GetEntries();
  for (auto it = aEntries.rbegin(); it != aEntries.rend(); ++it) {
    if (aSideList.Contains(it->aWord)) continue;
    const uint16_t nPos = aList.FindFirstColumn(it->aWord);
    // A word that no longer has a line was deleted or renamed on the page.
    if (nPos == LISTBOX_ENTRY_NOTFOUND) {
      (void)pList->Delete(it->aWord);
      continue;
    }
    // An entry is rewritten only if its kind or text changed. A formatted entry loaded by Reset
    // and left alone keeps its marker and text, so neither Put call runs and its formatting stays.
    const uint32_t nMarker = aList.GetEntryData(nPos);
    const String aReplacementText = TwoColumnListBox::SecondColumn(aList.GetEntry(nPos));
    // A line that asks for the selection's formatted text gets it, whatever the entry was.
    if (nMarker == MarkFormattedNew)
      (void)pList->PutFormatted(it->aWord, pDocument);
    else if ((nMarker == 0) != it->bTextOnly || aReplacementText != it->aReplacement)
      (void)pList->PutText(it->aWord, aReplacementText);
    // Lines that match an existing entry are taken out once handled, so the second loop meets just
    // the new words. The visible list is used up by this and needs a Reset before it is shown
    // again.
    aList.RemoveEntryAt(nPos);
  }
  for (uint16_t n = 0; n < aList.GetEntryCount(); ++n) {
    const String aLine = aList.GetEntry(n);
    const String aWordText = TwoColumnListBox::FirstColumn(aLine);
    if (aList.GetEntryData(n) == MarkFormattedNew)
      (void)pList->PutFormatted(aWordText, pDocument);
    else
      (void)pList->PutText(aWordText, TwoColumnListBox::SecondColumn(aLine));
  }
  // The changes went into the autocorrect list itself, so the output set has nothing to report.
  return false;
}
