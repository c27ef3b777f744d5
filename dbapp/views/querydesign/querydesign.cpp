#include "views/querydesign/querydesign.h"

#include "views/querydesign/querygridmodel.h"

void QueryDesign::InsertField(bool bActivate, bool bVisible, const TbxTabDragInfo& rInfo) {
  static_cast<void>(GetGrid().InsertField(bActivate, bVisible, -1, rInfo));
}
