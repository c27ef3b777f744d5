// The hints by which a change of a database's tables, queries, forms or reports reaches the
// explorer's folders: the macro database context broadcasts a created hint after it created
// an object and a removed hint after it removed one. A hint lives only during the broadcast.
#pragma once

#include <cstdint>

#include "kotlib/hint.h"
#include "kutils/string.h"

class DbContentHint : public Hint {
 public:
  DbContentHint(uint16_t nNewKind, const String& rName, const String& rDatabase)
      : nKind(nNewKind), aName(rName), aDatabase(rDatabase) {}
  ~DbContentHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  uint16_t nKind;    // DbObjectKind: 0 table, 1 query, 2 form, 3 report
  String aName;      // the object's name in its database
  String aDatabase;  // the database's URL name
};

class DbObjectCreatedHint final : public DbContentHint {
 public:
  using DbContentHint::DbContentHint;
  ~DbObjectCreatedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

class DbObjectRemovedHint final : public DbContentHint {
 public:
  using DbContentHint::DbContentHint;
  ~DbObjectRemovedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};
