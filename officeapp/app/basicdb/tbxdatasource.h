// TbxDataSource: an engine database that the database module handed out (the source keeps
// the module's reference and gives it back when it goes), with the module's content objects
// for what they know: column sets, stored queries, forms and reports, showing objects.
#pragma once

#include <memory>

#include "datasource.h"

class TbeDatabase;
class TbxModule;
class TbxServices;

class TbxDataSource final : public DataSource,
                            public std::enable_shared_from_this<TbxDataSource> {
 public:
  // Takes over the database's reference; null (the reference given back) when memory runs out.
  static std::shared_ptr<DataSource> Create(TbxModule& rModule, TbeDatabase& rDatabase);
  TbxDataSource(TbxModule& rNewModule, TbeDatabase& rNewDatabase)
      : rModule(rNewModule), rDatabase(rNewDatabase) {}
  ~TbxDataSource() override;

  String GetName() const override;
  bool CanMoveAbsolute() override;
  std::unique_ptr<DataCursor> OpenTable(const String& rName, bool bUser) override;
  std::unique_ptr<DataCursor> OpenStatement(const String& rSql, bool bUser) override;
  bool IsQuery(const String& rName) override;
  std::shared_ptr<DataColumnSet> GetColumnSet(uint16_t nKind, const String& rName,
                                              bool bUser) override;
  bool HasObject(uint16_t nKind, const String& rName) override;
  [[nodiscard]] bool Execute(const String& rSql) override;
  int32_t GetLimit(uint16_t nKind) override;
  String Quote(const String& rName) override;
  std::vector<String> GetNames(uint16_t nKind) override;
  std::vector<String> GetIndexNames(const String& rTable) override;
  [[nodiscard]] bool CreateTable(const String& rName, const std::vector<ColumnDescription>& rColumns,
                                 String& rCreated) override;
  [[nodiscard]] bool CreateQuery(const String& rName, const String& rSql, bool bNative,
                                 String& rCreated) override;
  [[nodiscard]] bool CreateDocument(uint16_t nKind, const String& rName, const String& rUrl,
                                    String& rCreated) override;
  [[nodiscard]] bool Remove(uint16_t nKind, const String& rName) override;
  [[nodiscard]] bool CreateIndex(const String& rTable, const String& rIndex,
                                 const std::vector<IndexColumnEntry>& rColumns,
                                 bool bUnique) override;
  [[nodiscard]] bool DropIndex(const String& rTable, const String& rIndex) override;
  bool GetQuery(const String& rName, String& rSql, bool& rNative) override;
  bool HasUpdateTarget(uint16_t nKind, const String& rName) override;
  void Show(uint16_t nKind, const String& rName, bool bReadOnly) override;
  void ShowStatement(const String& rName, const String& rSql) override;

 private:
  TbxServices* Services() const;
  std::unique_ptr<DataCursor> Open(bool bStatement, const String& rText);

  TbxModule& rModule;
  TbeDatabase& rDatabase;
};
