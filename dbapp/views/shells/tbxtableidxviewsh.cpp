/*
 * The index design view's type test: its own id first, then the base classes' ids.
 */
#include "views/shells/tbxtableidxviewsh.h"

namespace {

const char cTbxTableIdxViewSh = 0;

}  // namespace

TypeId TbxTableIdxViewSh::StaticType() { return &cTbxTableIdxViewSh; }

bool TbxTableIdxViewSh::IsA(TypeId aType) const {
  return aType == StaticType() || TbxTableViewSh::IsA(aType);
}
