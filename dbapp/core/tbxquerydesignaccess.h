// TbxQueryDesignAccess: how the core reaches the query design of the views for work without
// windows: a statement read into a design and the statement written from it again. The query
// design implements it; the module hands it to the jobs that ask.
#pragma once

#include <string>

#include "kutils/string.h"

class TbeConnection;

class TbxQueryDesignAccess {
 public:
  virtual ~TbxQueryDesignAccess() = default;
  // The statement read into a design on the connection, as lines of text: the design (its
  // tables, joins and grid columns), the messages reading raised and the statement the design
  // gives. False, with the reason in rReport, when the statement does not parse.
  virtual bool DescribeRoundTrip(TbeConnection& rConnection, const String& rSql,
                                 std::string& rReport) = 0;
};
