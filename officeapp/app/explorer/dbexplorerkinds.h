// The ten kinds of the database explorer: their names, titles, default commands, layouts,
// images, icons and URL marks, the records the explorer keeps, and their registration.
#pragma once

#include <cstdint>

#include "tavfrm/explorer/explorerentry.h"
#include "tavfrm/explorer/frameworkexplorer.h"

class FrameworkApplication;
class String;

struct DbExplorerKindInfo {
  const char* pName;
  uint16_t nTitle;       // the office module's string resource; 0: the literal below
  const char* pTitle;
  uint16_t nCommand;
  uint16_t nLayoutText;  // the layout's column header; 0: no layout
  uint16_t nLayoutFormat;
  uint16_t nImage;
  uint16_t nIcon;        // 0: none
  const char* pPattern;
  ExplorerCreateFunc pCreate;
  ExplorerLayoutFunc pLayout;
};

// In the order of the kinds' registration: database, tables, table, queries, query, forms,
// form, reports, report, statement.
constexpr uint16_t DBEXPLORER_KIND_COUNT = 10;
const DbExplorerKindInfo& GetDbExplorerKind(uint16_t nIndex);
// The record of the kind that pCreate makes; null for another function.
const DbExplorerKindInfo* FindDbExplorerKind(ExplorerCreateFunc pCreate);

using DbChildKindRecord = ExplorerChildKindRecord;
using DbFileTypeRecord = ExplorerFileTypeRecord;

// What is registered with the explorer and the application (needs the database feature).
void RegisterDbExplorerEntries(FrameworkExplorer* pExplorer);

// The framework's image of a kind for a display mode.
ExplorerImage DbExplorerImage(uint16_t nId, uint16_t nMode);
// "private:explorer/database/" followed by the database's URL name.
String DbExplorerDatabaseUrl(const String& rDatabase);
