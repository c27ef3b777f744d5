/*
 * Shows the name, type and file of one data source and writes back the name alone. Reset loads the
 * texts and decides whether the source may be changed; afterwards each edit of the name updates
 * the OK button and the modified flag, which FillItemSet uses up. The type comes from the dialog
 * rather than from the item set, so it is read again when the page is activated.
 */
#include "core/datasourcegeneralpage.h"

#include "app/application.h"
#include "controls/button.h"
#include "core/datasourcedialog.h"
#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/international.h"
#include "kutils/link.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/frameworkimages.h"

namespace {

// The date, ", " and the time with seconds, as the application writes them.
String DateAndTime(const Date& rDate, const Time& rTime) {
  const International* pIntl = Application::GetInternational();
  if (!pIntl) return String();
  return pIntl->GetDate(rDate) + ", " + pIntl->GetTime(rTime, true);
}

}  // namespace

DataSourceGeneralPage::DataSourceGeneralPage(Window* pNewParent, const ItemSet& rSet)
    : DataSourcePage(pNewParent, DSP_GENERAL, rSet),
      aImage(this, TbxResId(1)),
      aName(this, TbxResId(1)),
      aLine1(this, TbxResId(1)),
      aTypeLabel(this, TbxResId(20)),
      aTypeValue(this, TbxResId(21)),
      aFileLabel(this, TbxResId(22)),
      aFileValue(this, TbxResId(23)),
      aLine2(this, TbxResId(2)),
      aFirstLabel(this, TbxResId(24)),
      aFirstValue(this, TbxResId(25)),
      aSecondLabel(this, TbxResId(26)),
      aSecondValue(this, TbxResId(27)),
      aReadOnlySuffix(ResourceString(TbxResId(18))) {
  // The controls and the suffix text are read from the page's resource, so it can be closed only
  // after they are constructed.
  EndResource();
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    aImage.SetImage(pApp->GetDesktop().GetImages().GetImage(FRAMEWORK_IMAGE_DATABASE));
  aName.SetModifyHdl(Link::Create<&DataSourceGeneralPage::NameModifyHdl>(this));
}

DataSourceGeneralPage::~DataSourceGeneralPage() = default;

void DataSourceGeneralPage::EnableOK() {
  // Before SetDialog has been called there is no button to reach, and the call does nothing.
  if (pDialog) pDialog->GetOKButtonControl().Enable(!aName.GetText().IsEmpty() && bEditable);
}

void DataSourceGeneralPage::ShowType() {
  // Without a dialog, or with index 0, there is no entry and the text is blank.
  const DataSourceTypeEntry* p = pDialog ? pDialog->FindType(pDialog->GetTypeIndex()) : nullptr;
  aTypeValue.SetText(p ? p->aName : String());
}

void DataSourceGeneralPage::Reset(const ItemSet& rInput) {
  const String aNameText = SettingText(rInput, DSK_NAME);
  const String aFile = SettingText(rInput, DSK_FILE);
  const BoolItem* pEditable = rInput.GetItemOf<BoolItem>(DSK_EDITABLE);
  // A missing item counts as read-only.
  bEditable = pEditable && pEditable->GetValue();
  aName.SetText(aNameText);
  aSavedName = aName.GetText();
  // Filling in the name is not an edit by the user, so the field's own flag is cleared.
  aName.ClearModifyFlag();
  // This needs both the name and bEditable, so it comes after they are set.
  EnableOK();
  if (pDialog) {
    String aTitle = pDialog->GetTitlePrefix() + aNameText;
    if (!bEditable) aTitle += String(" ") + aReadOnlySuffix;
    pDialog->SetText(aTitle);
  }
  ShowType();
  // No file marks a new source: the file and time texts are left alone, and the page counts as
  // modified.
  if (aFile.IsEmpty()) {
    // The proposed name of a new source is always written.
    bModified = true;
    return;
  }
  aFileValue.SetText(aFile);
  FileStatus aStatus;
  // When the file's status cannot be read, the two time texts are not set.
  if (GetFileStatus(aFile, aStatus)) {
    // The file system keeps one time: the file's creation and its last write show it both.
    aFirstValue.SetText(DateAndTime(aStatus.aDate, aStatus.aTime));
    aSecondValue.SetText(DateAndTime(aStatus.aDate, aStatus.aTime));
  }
  bModified = false;
}

void DataSourceGeneralPage::ActivatePage(const ItemSet&) { ShowType(); }

bool DataSourceGeneralPage::FillItemSet(ItemSet& rOutput) {
  if (!bModified) return false;
  // Clearing the flag makes a second call without a new edit return false and leave the output
  // untouched.
  bModified = false;
  (void)rOutput.Put(StringItem(DSK_NAME, aName.GetText()));
  return true;
}

int32_t DataSourceGeneralPage::NameModifyHdl(Edit*) {
  EnableOK();
  // Edits to a read-only source leave the flag false, so they are not written.
  bModified = bEditable;
  return 0;
}
