/*
 * Default behaviour shared by query designs: field changes are forwarded to the grid model, and a
 * table's fields are loaded over the design's own connection.
 */
#include "views/querydesign/querydesign.h"

#include "tavfrm/bindings.h"
#include "tavfrm/frameworkapplication.h"
#include "views/querydesign/querygridmodel.h"

void QueryDesign::InsertField(bool bActivate, bool bVisible, const TbxTabDragInfo& rInfo) {
  static_cast<void>(GetGrid().InsertField(bActivate, bVisible, -1, rInfo));
}

QueryTableModel::FieldSource QueryDesign::LoadFields(QueryTableModel& rTable) {
  return rTable.LoadFields(GetConnection());
}

void QueryDesign::RemoveTableFields(const String& rAlias) { GetGrid().RemoveTableColumns(rAlias); }

void QueryDesign::InvalidateSlot(uint16_t nSlot) {
  // Without a running application there are no bindings, and the request is dropped.
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().Invalidate(nSlot);
}
