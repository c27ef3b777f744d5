/*
 * Creates reports folder entries; a failed allocation gives null, not an exception.
 */
#include "app/explorer/dbexplorerreports.h"

#include <new>

DbExplorerReports::~DbExplorerReports() = default;

ExplorerEntry* DbExplorerReports::Create() { return new (std::nothrow) DbExplorerReports(); }
