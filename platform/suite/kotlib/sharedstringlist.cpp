/*
 * Defines the destructor, which is protected so that outside code cannot delete a shared list
 * directly.
 */
#include "kotlib/sharedstringlist.h"

SharedStringList::~SharedStringList() = default;
