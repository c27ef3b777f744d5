/*
 * Makes the forms folder, or null when memory runs out.
 */
#include "app/explorer/dbexplorerforms.h"

#include <new>

DbExplorerForms::~DbExplorerForms() = default;

ExplorerEntry* DbExplorerForms::Create() { return new (std::nothrow) DbExplorerForms(); }
