// The full DOS path of a file or folder name, as the machine's file system makes it: with its
// drive, from the root, ".." and "." taken away, in upper case, without a trailing backslash
// (a drive's root keeps its own). Empty when the name is no DOS path or a folder on the way is
// missing. Two names of one file have the same full path.
#pragma once

#include "kutils/string.h"

String TbxGetFullPath(const String& rName);
