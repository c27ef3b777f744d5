// TbxHint: the base of the hints the database module broadcasts about its databases and their
// objects; TbxDbRemovedHint and TbxDbRenamedHint name a database that was unregistered or
// renamed, so that the documents of that database close or retitle themselves.
#pragma once

#include "kotlib/hint.h"
#include "kutils/string.h"

class TbxHint : public Hint {
 public:
  ~TbxHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

// A hint that names a database.
class TbxDatabaseHint : public TbxHint {
 public:
  explicit TbxDatabaseHint(const String& rDatabase) : aDatabase(rDatabase) {}
  ~TbxDatabaseHint() override;
  const String& GetDatabase() const { return aDatabase; }
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  String aDatabase;
};

class TbxDbRemovedHint final : public TbxDatabaseHint {
 public:
  using TbxDatabaseHint::TbxDatabaseHint;
  ~TbxDbRemovedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

class TbxDbRenamedHint final : public TbxDatabaseHint {
 public:
  using TbxDatabaseHint::TbxDatabaseHint;
  ~TbxDbRenamedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};
