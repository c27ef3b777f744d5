#include "core/tbxdbobject.h"

namespace {
const char cDbObject = 0;
}  // namespace

TbxDbObject::~TbxDbObject() = default;

TypeId TbxDbObject::StaticType() { return &cDbObject; }

bool TbxDbObject::IsA(TypeId aType) const {
  return aType == StaticType() || TypedObject::IsA(aType);
}

String TbxDbObject::GetUrl() const { return String(); }
