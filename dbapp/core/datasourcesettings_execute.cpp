// The edit of a data source in its dialog, and the module's operation that runs it.
#include <memory>
#include <new>

#include "app/application.h"
#include "app/window.h"
#include "core/datasourcedialog.h"
#include "core/datasourcesettings.h"
#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"

namespace {

constexpr uint16_t kNewSourceName = 15707;

}  // namespace

// The dialog works on a set over this object's own pool, and its output is merged over that set,
// so a setting absent from the output keeps the value already there. The name and the connection
// string are assigned only at the end; every earlier false return leaves both as they were.
bool DataSourceSettings::Execute() {
  if (!pPool) return false;
  std::unique_ptr<ItemSet> pSet(new (std::nothrow) ItemSet(*pPool));
  if (!pSet) return false;
  // A non-empty name means an existing source, whose string is parsed. With an empty name the
  // connection string is ignored and the set starts from a default name, the editable flag and an
  // empty file.
  if (!aName.IsEmpty()) {
    if (!ParseConnectString(*pSet) || !pSet->Put(StringItem(DSK_NAME, aName)) ||
        !pSet->Put(StringItem(DSK_FILE, aFile)))
      return false;
  } else if (!pSet->Put(StringItem(DSK_NAME, ResourceString(TbxResId(kNewSourceName)))) ||
             !pSet->Put(BoolItem(DSK_EDITABLE, true)) || !pSet->Put(StringItem(DSK_FILE, ""))) {
    return false;
  }
  // The host registers its window with the application by its handle.
  Window* pParent = FindWindowObject(static_cast<uint16_t>(Application::GetHostValue()));
  std::unique_ptr<DataSourceDialog> pDialog(new (std::nothrow) DataSourceDialog(pParent, *pSet));
  if (!pDialog || !pDialog->Execute() || !pDialog->GetOutputSet()) return false;
  if (!pSet->Put(*pDialog->GetOutputSet())) return false;
  const StringItem* pName = pSet->GetItemOf<StringItem>(DSK_NAME);
  aName = pName ? pName->GetValue() : String();
  aConnect = ComposeConnectString(*pSet);
  return true;
}

bool TbxModule::EditDataSource(const String& rFile, bool bReadOnly, String& rName,
                               String& rConnect) {
  // The caller's strings are overwritten only after a confirmed edit, so a cancelled or failed one
  // leaves them unchanged.
  DataSourceSettings aSettings(rFile, bReadOnly, rName, rConnect);
  if (!aSettings.Execute()) return false;
  rName = aSettings.GetName();
  rConnect = aSettings.GetConnectString();
  return true;
}
