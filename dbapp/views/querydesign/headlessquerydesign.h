// HeadlessQueryDesign: a query design without windows: its tables, joins and grid columns kept
// in plain lists, its messages recorded instead of shown. It reads statements and writes them
// as the design window does, for the host's round trip and for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kutils/string.h"
#include "views/querydesign/queryareamodel.h"
#include "views/querydesign/querydesign.h"
#include "views/querydesign/querygridmodel.h"

class TbeParseNode;

class HeadlessQueryDesign : public QueryDesign {
 public:
  struct Message {
    uint16_t nId;
    QueryMessageKind eKind;
    String aArgument;
  };

  // The connection may be null: the design then has no catalogue and writes no statement.
  explicit HeadlessQueryDesign(TbeConnection* pNewConnection);
  ~HeadlessQueryDesign() override;

  TbeConnection* GetConnection() const override { return pConnection; }
  QueryAreaModel& GetArea() override { return aArea; }
  QueryGridModel& GetGrid() override { return aGrid; }
  void ShowMessage(uint16_t nId, QueryMessageKind eKind, const String& rArgument) override;
  void AddTable(const String& rQualifier, const String& rTableName, const String& rAlias) override;
  void NotifyModified() override;

  // Empties the design and reads the tree into it, without modification notices; at least
  // twenty grid columns afterwards.
  void LoadFromStatement(const TbeParseNode* pTree, bool bNativeSql);
  String GenerateStatement();
  void ClearDesign();

  const std::vector<Message>& GetMessages() const { return aMessages; }
  void ClearMessages() { aMessages.clear(); }
  uint32_t GetModifiedCount() const { return nModified; }

  // The design as text, a line each: "table ALIAS = [QUALIFIER.]NAME (N fields)", "join
  // A.X = B.Y", and per used column "column N: ALIAS.FIELD [visible] [sort asc|desc]
  // [row R: CRITERION]...".
  std::string Describe() const;

 private:
  TbeConnection* pConnection;
  QueryAreaModel aArea;
  QueryGridModel aGrid;
  std::vector<Message> aMessages;
  uint32_t nModified = 0;
  bool bInitialised = true;
};
