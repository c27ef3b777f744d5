// TbxHint: the base of the hints the database module broadcasts about its databases and their
// objects; TbxDbRemovedHint and TbxDbRenamedHint name a database that was unregistered or
// renamed, so that the documents of that database close or retitle themselves. The query and
// table hints name a database and one of its queries or tables.
#pragma once

#include <cstdint>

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

// A stored query that was deleted (its database and name) or renamed (its database and new
// name): documents and the explorer follow it.
class TbxQueryHint : public TbxDatabaseHint {
 public:
  TbxQueryHint(const String& rDatabase, const String& rQuery)
      : TbxDatabaseHint(rDatabase), aQuery(rQuery) {}
  ~TbxQueryHint() override;
  const String& GetQuery() const { return aQuery; }
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  String aQuery;
};

class TbxQueryRemovedHint final : public TbxQueryHint {
 public:
  using TbxQueryHint::TbxQueryHint;
  ~TbxQueryRemovedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

class TbxQueryRenamedHint final : public TbxQueryHint {
 public:
  using TbxQueryHint::TbxQueryHint;
  ~TbxQueryRenamedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

// A table that was dropped (its database and name) or renamed (its database and new name):
// the table's document closes or retitles itself.
class TbxTableHint : public TbxDatabaseHint {
 public:
  TbxTableHint(const String& rDatabase, const String& rTable)
      : TbxDatabaseHint(rDatabase), aTable(rTable) {}
  ~TbxTableHint() override;
  const String& GetTable() const { return aTable; }
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  String aTable;
};

class TbxTableRemovedHint final : public TbxTableHint {
 public:
  using TbxTableHint::TbxTableHint;
  ~TbxTableRemovedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

class TbxTableRenamedHint final : public TbxTableHint {
 public:
  using TbxTableHint::TbxTableHint;
  ~TbxTableRenamedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

// A query document stored its query: the database's name, the query's name and the SQL text
// it stored. The other documents of that query take the text over.
class TbxQueryChangedHint final : public TbxQueryHint {
 public:
  TbxQueryChangedHint(const String& rDatabase, const String& rQuery, const String& rSql)
      : TbxQueryHint(rDatabase, rQuery), aSql(rSql) {}
  ~TbxQueryChangedHint() override;
  const String& GetSql() const { return aSql; }
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  String aSql;
};

// A query document took over a changed query.
class TbxQueryUpdatedHint final : public TbxHint {
 public:
  ~TbxQueryUpdatedHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
};

// The query document's new SQL text, for its views (broadcast on the document).
class TbxStatementHint final : public TbxHint {
 public:
  explicit TbxStatementHint(const String& rSql) : aSql(rSql) {}
  ~TbxStatementHint() override;
  const String& GetSql() const { return aSql; }
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

 private:
  String aSql;
};

class TbxStatementObject;

// The question of a statement whether another open statement edits the same table: each
// listener that does sets bit 0 of the answer, and the listeners after it see it set.
class TbxTableInUseHint final : public TbxHint {
 public:
  explicit TbxTableInUseHint(const TbxStatementObject& rAsking) : pAsking(&rAsking) {}
  ~TbxTableInUseHint() override;
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  const TbxStatementObject* GetAsking() const { return pAsking; }
  bool IsInUse() const { return (nFlags & 1) != 0; }
  // Hints pass as constants; the answer is the one thing their listeners write.
  void SetInUse() const { nFlags |= 1; }

 private:
  const TbxStatementObject* pAsking;
  mutable uint8_t nFlags = 0;
};
