// QueryDesignDocument: what the design window needs of the query document it shows: the engine
// connection of its data source, the parse tree of its statement and whether that statement
// is passed to the database unparsed, and its database file. The design view shell gives it.
#pragma once

#include "kutils/string.h"

class TbeConnection;
class TbeParseNode;

class QueryDesignDocument {
 public:
  virtual ~QueryDesignDocument() = default;
  // Null when no data source is bound.
  virtual TbeConnection* GetConnection() const = 0;
  // Null when the statement is empty or did not parse.
  virtual const TbeParseNode* GetParseTree() const = 0;
  virtual bool IsNativeSql() const = 0;
  virtual String GetDatabaseFile() const = 0;
  // Takes over the SQL text view's text when it was changed; false when the text is refused.
  virtual bool UpdateFromTextView() = 0;
};
