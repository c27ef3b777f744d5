#include "core/tbxhint.h"

namespace {
const char cHint = 0;
const char cDatabaseHint = 0;
const char cRemoved = 0;
const char cRenamed = 0;
const char cQueryHint = 0;
const char cQueryRemoved = 0;
const char cQueryRenamed = 0;
const char cTableInUse = 0;
}  // namespace

TbxHint::~TbxHint() = default;
TypeId TbxHint::StaticType() { return &cHint; }
bool TbxHint::IsA(TypeId aType) const { return aType == StaticType() || Hint::IsA(aType); }

TbxDatabaseHint::~TbxDatabaseHint() = default;
TypeId TbxDatabaseHint::StaticType() { return &cDatabaseHint; }
bool TbxDatabaseHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxHint::IsA(aType);
}

TbxDbRemovedHint::~TbxDbRemovedHint() = default;
TypeId TbxDbRemovedHint::StaticType() { return &cRemoved; }
bool TbxDbRemovedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDatabaseHint::IsA(aType);
}

TbxDbRenamedHint::~TbxDbRenamedHint() = default;
TypeId TbxDbRenamedHint::StaticType() { return &cRenamed; }
bool TbxDbRenamedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDatabaseHint::IsA(aType);
}

TbxQueryHint::~TbxQueryHint() = default;
TypeId TbxQueryHint::StaticType() { return &cQueryHint; }
bool TbxQueryHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDatabaseHint::IsA(aType);
}

TbxQueryRemovedHint::~TbxQueryRemovedHint() = default;
TypeId TbxQueryRemovedHint::StaticType() { return &cQueryRemoved; }
bool TbxQueryRemovedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxQueryHint::IsA(aType);
}

TbxQueryRenamedHint::~TbxQueryRenamedHint() = default;
TypeId TbxQueryRenamedHint::StaticType() { return &cQueryRenamed; }
bool TbxQueryRenamedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxQueryHint::IsA(aType);
}

TbxTableInUseHint::~TbxTableInUseHint() = default;
TypeId TbxTableInUseHint::StaticType() { return &cTableInUse; }
bool TbxTableInUseHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxHint::IsA(aType);
}
