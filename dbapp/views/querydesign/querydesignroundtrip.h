// QueryDesignRoundTrip: the query design's side of TbxQueryDesignAccess: a statement parsed by
// the engine, read into a design without windows on the connection, and written again.
#pragma once

#include <string>

#include "core/tbxquerydesignaccess.h"

class QueryDesignRoundTrip : public TbxQueryDesignAccess {
 public:
  // The one the library hands to the module.
  static QueryDesignRoundTrip& Get();

  // Lines: the design (HeadlessQueryDesign::Describe), "message ID: TEXT" per message reading
  // raised, and "sql: TEXT" with the statement written from the design (empty when none).
  bool DescribeRoundTrip(TbeConnection& rConnection, const String& rSql,
                         std::string& rReport) override;
};
