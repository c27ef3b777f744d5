// DbExplorerUrl: the URL of a database explorer entry, read and written. The scheme is
// "private:", the path "explorer/database/" and the database's URL name (the full DOS path of
// its document); a database entry has no mark, every other entry a mark after "#":
//   "Tables", "Table:" name, "Queries", "Query:" name, "Statement:" name TAB "1" or "0" TAB
//   SQL (1: native SQL), "Forms", "Form:" name, "Reports", "Report:" name.
// URLs also come from bookmark files and links, so reading checks what the framework's
// patterns would have guaranteed: the path's prefix, the mark's prefix, and a database that is
// an absolute DOS path ending in ".pmb".
#pragma once

#include <cstdint>

#include "kutils/string.h"

enum class DbEntryKind : uint8_t {
  Database,
  Tables,
  Table,
  Queries,
  Query,
  Statement,
  Forms,
  Form,
  Reports,
  Report,
};

struct DbExplorerUrl {
  DbEntryKind eKind = DbEntryKind::Database;
  String aDatabase;  // the database's URL name
  String aName;      // the object's name (tables, queries, statements, forms, reports)
  bool bNative = false;  // a statement of native SQL
  String aSql;           // a statement's text

  // False, with the record as it was, for a text that is no entry's URL.
  [[nodiscard]] static bool Read(const String& rText, DbExplorerUrl& rUrl);
  String GetText() const;
  // Whether two URL texts name the same entry: their database paths compared as DOS paths
  // (without regard to case), their marks exactly.
  static bool IsSameEntry(const String& rFirst, const String& rSecond);
};
