/*
 * Builds the types on offer by crossing the codes of a resource string with the kinds the engine
 * reports, then adds the general and type pages and, through SetType, one page for the chosen
 * type. A type is known by its 1-based place in the resource's code list, and that number also
 * picks its page and label. PageCreated then gives a new page its dialog, and the type page its
 * entries as well.
 */
#include "core/datasourcedialog.h"

#include "core/datasourcegeneralpage.h"
#include "core/datasourcekey.h"
#include "core/datasourcetypepage.h"
#include "core/db2page.h"
#include "core/dbasepage.h"
#include "core/odbcpage.h"
#include "core/tbxresid.h"
#include "core/textfilepage.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "tbeengine.h"

namespace {

struct TypePage {
  uint16_t nId;
  TabPageCreateFunc pCreate;
};

// By type index 1 to 4: the codes at the first four places of the list are ODBC, DBF, TXT
// and DB2.
const TypePage kTypePages[] = {
    {DSP_ODBC, &CreateDataSourcePage<OdbcPage>},
    {DSP_DBASE, &CreateDataSourcePage<DbasePage>},
    {DSP_TEXT, &CreateDataSourcePage<TextFilePage>},
    {DSP_DB2, &CreateDataSourcePage<Db2Page>},
};

bool HasToken(const String& rList, const String& rToken) {
  const uint16_t nCount = rList.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n)
    if (rList.GetToken(n, ';') == rToken) return true;
  return false;
}

}  // namespace

DataSourceDialog::DataSourceDialog(Window* pNewParent, ItemSet& rNewSettings)
    : FrameworkTabDialog(pNewParent, TbxResId(DSP_TYPE), &rNewSettings),
      rSettings(rNewSettings),
      aTitlePrefix(ResourceString(TbxResId(17))),
      aGeneralLabel(ResourceString(TbxResId(1))),
      aTypeLabel(ResourceString(TbxResId(2))),
      aTextLabel(ResourceString(TbxResId(3))),
      aOdbcLabel(ResourceString(TbxResId(5))),
      aDbfLabel(ResourceString(TbxResId(4))),
      aDb2Label(ResourceString(TbxResId(13))) {
  const StringItem* pTyp = rSettings.GetItemOf<StringItem>(DSK_TYP);
  const String aTyp = pTyp ? pTyp->GetValue() : String();
  const String aCodes(ResourceString(TbxResId(7)));
  const String aNames(ResourceString(TbxResId(8)));
  // The strings above are numbered within the dialog's own resource, so they must be read before
  // its context is closed.
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  TbeEnvironment aEngine;
  const String aKinds(aEngine.GetKinds().c_str());
  uint16_t nSelected = 0;
  const uint16_t nCount = aCodes.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n) {
    const String aCode = aCodes.GetToken(n, ';');
    if (!HasToken(aKinds, aCode)) continue;
    // The index counts places in the full code list, not in aTypes: if the engine lacks the first
    // code, the second is the first entry but keeps index 2.
    aTypes.push_back(
        DataSourceTypeEntry{aCode, aNames.GetToken(n, ';'), static_cast<uint16_t>(n + 1)});
    // A type the engine does not offer never gets here, so nSelected stays 0 and no type page is
    // added.
    if (aCode.EqualsIgnoreCase(aTyp)) nSelected = static_cast<uint16_t>(n + 1);
  }
  AddTabPage(DSP_GENERAL, aGeneralLabel, &CreateDataSourcePage<DataSourceGeneralPage>);
  AddTabPage(DSP_TYPE, aTypeLabel, &CreateDataSourcePage<DataSourceTypePage>);
  SetCurPageId(DSP_GENERAL);
  SetType(nSelected);
}

DataSourceDialog::~DataSourceDialog() = default;

void DataSourceDialog::SetType(uint16_t nIndex) {
  if (nIndex == nTypeIndex) return;
  // The old page goes before the new one comes, so at most one type page exists.
  if (nTypePageId) RemoveTabPage(nTypePageId);
  nTypePageId = 0;
  // An index of 0 or above 4 has no page of its own, but is still recorded below as the current
  // type.
  if (nIndex >= 1 && nIndex <= std::size(kTypePages)) {
    const TypePage& rPage = kTypePages[nIndex - 1];
    // The labels must stand in the order of kTypePages, since one index serves both: type 3 takes
    // the text label and the text file page.
    const String* aLabels[] = {&aOdbcLabel, &aDbfLabel, &aTextLabel, &aDb2Label};
    AddTabPage(rPage.nId, *aLabels[nIndex - 1], rPage.pCreate);
    nTypePageId = rPage.nId;
    Invalidate();
  }
  nTypeIndex = nIndex;
}

uint16_t DataSourceDialog::GetTypeIndex(const String& rName) const {
  for (const DataSourceTypeEntry& r : aTypes)
    if (r.aName == rName) return r.nIndex;
  return 0;
}

const DataSourceTypeEntry* DataSourceDialog::FindType(uint16_t nIndex) const {
  for (const DataSourceTypeEntry& r : aTypes)
    if (r.nIndex == nIndex) return &r;
  return nullptr;
}

void DataSourceDialog::PageCreated(uint16_t nId, FrameworkTabPage& rPage) {
  // The cast requires that a page added to this dialog derives from DataSourcePage.
  auto& rOwn = static_cast<DataSourcePage&>(rPage);
  rOwn.SetDialog(this);
  if (nId == DSP_TYPE) static_cast<DataSourceTypePage&>(rPage).FillTypeList(aTypes);
}
