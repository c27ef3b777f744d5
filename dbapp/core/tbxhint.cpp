/*
 * Gives each hint class a run-time type without using the compiler's own type information.
 * StaticType answers the address of a variable private to the class, and IsA compares the asked
 * type with it before passing the question to the direct base, up to Hint. A listener can
 * therefore ask for one exact hint or for a whole family, such as all query hints, before casting.
 */
#include "core/tbxhint.h"

namespace {
// Only the addresses matter, not the values: all are 0, yet distinct variables have distinct
// addresses. A new hint class needs a variable of its own, or it would be taken for another class.
const char cHint = 0;
const char cDatabaseHint = 0;
const char cRemoved = 0;
const char cRenamed = 0;
const char cQueryHint = 0;
const char cQueryRemoved = 0;
const char cQueryRenamed = 0;
const char cTableInUse = 0;
const char cTableHint = 0;
const char cTableRemoved = 0;
const char cTableRenamed = 0;
const char cQueryChanged = 0;
const char cQueryUpdated = 0;
const char cStatement = 0;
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
// A removed hint answers true for itself, TbxDatabaseHint, TbxHint and whatever Hint accepts, but
// false for TbxDbRenamedHint. The call must name the direct base, since skipping a level would
// hide the hint from listeners asking for that level.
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
// Query hints also pass as database hints, so a listener that tests for TbxDatabaseHint first
// catches them too; the narrower test has to come first.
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
// Goes straight to TbxHint: this hint carries a statement and no database name, so it must not
// pass as a TbxDatabaseHint.
bool TbxTableInUseHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxHint::IsA(aType);
}

TbxTableHint::~TbxTableHint() = default;
TypeId TbxTableHint::StaticType() { return &cTableHint; }
bool TbxTableHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDatabaseHint::IsA(aType);
}

TbxTableRemovedHint::~TbxTableRemovedHint() = default;
TypeId TbxTableRemovedHint::StaticType() { return &cTableRemoved; }
bool TbxTableRemovedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxTableHint::IsA(aType);
}

TbxTableRenamedHint::~TbxTableRenamedHint() = default;
TypeId TbxTableRenamedHint::StaticType() { return &cTableRenamed; }
bool TbxTableRenamedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxTableHint::IsA(aType);
}

TbxQueryChangedHint::~TbxQueryChangedHint() = default;
TypeId TbxQueryChangedHint::StaticType() { return &cQueryChanged; }
// Passes as a TbxQueryHint, so code that handles that family also receives changed queries, not
// only removed and renamed ones.
bool TbxQueryChangedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxQueryHint::IsA(aType);
}

TbxQueryUpdatedHint::~TbxQueryUpdatedHint() = default;
TypeId TbxQueryUpdatedHint::StaticType() { return &cQueryUpdated; }
// Despite its name it's no TbxQueryHint, as it carries neither database nor query.
bool TbxQueryUpdatedHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxHint::IsA(aType);
}

TbxStatementHint::~TbxStatementHint() = default;
TypeId TbxStatementHint::StaticType() { return &cStatement; }
// Also directly below TbxHint; the SQL text is all it brings along.
bool TbxStatementHint::IsA(TypeId aType) const {
  return aType == StaticType() || TbxHint::IsA(aType);
}
