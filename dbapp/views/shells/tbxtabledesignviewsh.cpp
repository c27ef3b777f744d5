/*
 * Gives the table design view its run-time type, identified by the address of a constant.
 */
#include "views/shells/tbxtabledesignviewsh.h"

namespace {

const char cTbxTableDesignViewSh = 0;

}  // namespace

TypeId TbxTableDesignViewSh::StaticType() { return &cTbxTableDesignViewSh; }

bool TbxTableDesignViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxTableViewSh::IsA(aType);
}
