// TbxQueryObject: a stored query of a database, or a free statement shown like one. It keeps
// the query's SQL text and native flag, loads and stores them through the engine's query
// descriptor, and derives the query's columns from the engine's description of the text; a
// column taken straight from a table column takes over that column's formats.
//
// The statement form of a name (name, TAB, "1" or "0", TAB, SQL; see TbxStatementForm) makes
// an object of the given text: it counts as new when its name is not empty and no stored
// query has that name, so a statement that names a stored query opens that query.
#pragma once

#include <cstdint>
#include <memory>

#include "core/tbxdataobject.h"

class TbeQueryDescriptor;
class TbxStatementObject;

class TbxQueryObject final : public TbxDataObject {
 public:
  TbxQueryObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                 bool bNewShowErrors);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  bool IsOpen() const override;
  [[nodiscard]] bool Open() override;
  void Close() override;
  [[nodiscard]] bool Rename(const String& rNewName) override;
  [[nodiscard]] bool Save() override;
  [[nodiscard]] bool Delete() override;
  String GetURL() const override { return MakeUrl(TBX_MARK_QUERY); }
  [[nodiscard]] bool ReloadColumns() override;

  // The statement of the query's rows; null when memory ran out.
  TbxStatementObject* CreateStatement() override;
  // Stores the text (a new query is created first) with the columns it has now.
  [[nodiscard]] bool SetDefinition(const String& rSql, bool bNewNative);

  const String& GetSql() const { return aSql; }
  bool IsNative() const { return bNative; }
  bool IsNativeSql() const override { return bNative; }
  bool IsStatementForm() const { return bStatementForm; }
  const TbeColumnListRef& GetDescription() const { return pDescription; }

 private:
  ~TbxQueryObject() override;
  bool NeedDescriptor();
  // The columns of the text: from the engine's description, formats of source table columns
  // copied; false when memory ran out.
  bool BuildColumns(const String& rSql, bool bIsNative);
  bool OpenText();
  void Broadcast(bool bRenamed) const;

  String aSql;
  bool bNative = false;
  std::unique_ptr<TbeQueryDescriptor> pEngineQuery;
  bool bStatementForm = false;
  TbeColumnListRef pDescription;
};
