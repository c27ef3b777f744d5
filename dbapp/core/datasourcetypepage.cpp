/*
 * Lets the user choose the type of a data source and its source name or folder, and hands the
 * changes on as items. Reset fills the controls and remembers the type position and source text as
 * a baseline; the handlers mark the page modified, and FillItemSet then puts only what differs
 * from that baseline. The current type and the settings are kept by the dialog, so a change of
 * type acts on them at once, before FillItemSet runs. The type list must be filled before Reset,
 * which selects by position.
 */
#include "core/datasourcetypepage.h"

#include "controls/filedialog.h"
#include "core/datasourcedialog.h"
#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/datasourcelistdialog.h"
#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kutils/link.h"
#include "tbeengine.h"

namespace {

// The folder dialog the browse button runs for file-based types.
constexpr uint16_t kBrowseStyle = 0x1024;

}  // namespace

DataSourceTypePage::DataSourceTypePage(Window* pNewParent, const ItemSet& rSet)
    : DataSourcePage(pNewParent, DSP_TYPE, rSet),
      aTypeLabel(this, TbxResId(1)),
      aTypes(this, TbxResId(1)),
      aSourceLabel(this, TbxResId(2)),
      aSource(this, TbxResId(2)),
      aBrowse(this, TbxResId(1)),
      aFolderLabel(ResourceString(TbxResId(15))),
      aNameLabel(ResourceString(TbxResId(16))) {
  EndResource();
  aTypes.SetSelectHdl(Link::Create<&DataSourceTypePage::TypeSelectHdl>(this));
  aSource.SetModifyHdl(Link::Create<&DataSourceTypePage::SourceModifyHdl>(this));
  aBrowse.SetClickHdl(Link::Create<&DataSourceTypePage::BrowseHdl>(this));
}

DataSourceTypePage::~DataSourceTypePage() = default;

// Entries go in by the order of the vector. Reset uses an index into the dialog's types as a list
// position, so both must have the same order.
void DataSourceTypePage::FillTypeList(const std::vector<DataSourceTypeEntry>& rTypes) {
  for (const DataSourceTypeEntry& r : rTypes) aTypes.InsertEntry(r.aName);
}

// The name must match exactly; without a dialog, or for an unknown name, the code is empty.
String DataSourceTypePage::GetTypeCode(const String& rName) const {
  if (pDialog)
    for (const DataSourceTypeEntry& r : pDialog->GetTypes())
      if (r.aName == rName) return r.aCode;
  return String();
}

void DataSourceTypePage::Reset(const ItemSet& rInput) {
  const String aDsn = SettingText(rInput, DSK_DSN);
  const String aTyp = SettingText(rInput, DSK_TYP);
  const uint16_t nIndex = pDialog ? pDialog->GetTypeIndex() : 0;
  aSourceLabel.SetText(nIndex == DST_ODBC ? aNameLabel : aFolderLabel);
  aSource.SetText(aDsn);
  // Read back from the control, so that FillItemSet compares two texts that both went through the
  // edit field.
  aSavedSource = aSource.GetText();
  nSavedPos = LISTBOX_ENTRY_NOTFOUND;
  if (!pDialog) return;
  const std::vector<DataSourceTypeEntry>& rTypes = pDialog->GetTypes();
  // Codes are compared without letter case, so "txt" finds an entry with the code "TXT". If none
  // matches, nSavedPos stays at LISTBOX_ENTRY_NOTFOUND and whichever entry the user picks later
  // counts as a change.
  for (uint16_t n = 0; n < rTypes.size(); ++n)
    if (rTypes[n].aCode.EqualsIgnoreCase(aTyp)) {
      aTypes.SelectEntryPos(n);
      nSavedPos = n;
      pDialog->SetType(rTypes[n].nIndex);
      break;
    }
}

int32_t DataSourceTypePage::TypeSelectHdl(ListBox*) {
  if (!pDialog) return 0;
  const uint16_t nNew = pDialog->GetTypeIndex(aTypes.GetSelectEntry());
  const uint16_t nOld = pDialog->GetTypeIndex();
  // Index 0 counts as no type here, and choosing the current type again must not wipe its
  // settings.
  if (nNew == 0 || nNew == nOld) return 0;
  // Every setting of the old type returns to its default; the name, the file, the type and
  // (between file-based types) the folder stay.
  ItemSet& rSet = pDialog->GetSettings();
  // These copies must be made before ClearItem empties the set they are read from. The type copied
  // is still the old one; FillItemSet puts the code of the new one.
  const StringItem aName(DSK_NAME, SettingText(rSet, DSK_NAME));
  const StringItem aFile(DSK_FILE, SettingText(rSet, DSK_FILE));
  const StringItem aTyp(DSK_TYP, SettingText(rSet, DSK_TYP));
  const StringItem aDsn(DSK_DSN, SettingText(rSet, DSK_DSN));
  rSet.ClearItem();
  bool bPut = rSet.Put(aName) && rSet.Put(aFile) && rSet.Put(aTyp);
  // A folder is no use as an ODBC source name, nor the reverse, so a switch to or from ODBC drops
  // DSK_DSN and empties the field.
  if (nNew != DST_ODBC) {
    aSourceLabel.SetText(aFolderLabel);
    if (nOld != DST_ODBC)
      bPut = rSet.Put(aDsn) && bPut;
    else
      aSource.SetText(String());
  } else {
    aSourceLabel.SetText(aNameLabel);
    aSource.SetText(String());
  }
  (void)bPut;
  pDialog->SetType(nNew);
  Invalidate();
  bModified = true;
  return 0;
}

int32_t DataSourceTypePage::SourceModifyHdl(Edit*) {
  bModified = true;
  return 0;
}

// The engine decides how to browse for the selected type: an empty answer ends quietly, "*" asks
// for the folder dialog, and any other answer is passed to a list dialog to choose from. An engine
// error is shown through the module, if there is one, and the source text stays.
int32_t DataSourceTypePage::BrowseHdl(Button*) {
  TbeEnvironment aEngine;
  const String aCode = GetTypeCode(aTypes.GetSelectEntry());
  const std::string aAnswer = aEngine.Browse(aCode.GetStr());
  if (aEngine.GetStatus().GetType() == TBE_STATUS_ERROR) {
    if (TbxModule* pModule = TbxModule::Get()) pModule->ShowDbError(aEngine.GetStatus());
    return 0;
  }
  if (aAnswer.empty()) return 0;
  if (aAnswer == "*") {
    FileDialog aDialog(this, kBrowseStyle);
    aDialog.SetPath(aSource.GetText());
    if (aDialog.Execute()) {
      aSource.SetText(aDialog.GetPath());
      bModified = true;
    }
    return 0;
  }
  DataSourceListDialog aDialog(this, String(aAnswer.c_str()));
  if (aDialog.Execute()) {
    aSource.SetText(aDialog.GetSelectEntry());
    bModified = true;
  }
  return 0;
}

bool DataSourceTypePage::FillItemSet(ItemSet& rOutput) {
  if (!bModified) return false;
  const uint16_t nPos = aTypes.GetSelectEntryPos();
  if (nPos != nSavedPos && pDialog) {
    (void)rOutput.Put(StringItem(DSK_TYP, GetTypeCode(aTypes.GetSelectEntry())));
    // TypeSelectHdl has already given the dialog the new type, so this index belongs to the new
    // entry. ODBC and text sources start with "System", the others with "IBMPC".
    const uint16_t nIndex = pDialog->GetTypeIndex();
    (void)rOutput.Put(
        StringItem(DSK_CHARSET, nIndex == DST_ODBC || nIndex == DST_TXT ? "System" : "IBMPC"));
  }
  String aText = aSource.GetText();
  if (aText != aSavedSource) {
    // "Sales (the sales figures)": the name without its description.
    const uint16_t nParen = aText.Search('(');
    // In the example nParen is 6: erasing from there leaves "Sales " with its blank, which the
    // next call strips.
    if (nParen != STRING_NOTFOUND) {
      aText.Erase(nParen);
      aText.EraseTrailingChars(' ');
    }
    (void)rOutput.Put(StringItem(DSK_DSN, aText));
  }
  return TakeModified();
}
