/*
 * Defines the private destructor, which bars outside code from deleting rows directly.
 */
#include "views/shells/indexdesignrow.h"

IndexDesignRow::~IndexDesignRow() = default;
