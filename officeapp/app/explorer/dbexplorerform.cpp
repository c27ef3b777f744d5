/*
 * Makes new form entries, or null when memory runs out.
 */
#include "app/explorer/dbexplorerform.h"

#include <new>

DbExplorerForm::~DbExplorerForm() = default;

ExplorerEntry* DbExplorerForm::Create() { return new (std::nothrow) DbExplorerForm(); }
