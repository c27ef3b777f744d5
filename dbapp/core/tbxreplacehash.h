// The argument of a module message: the first "#" of the text stands for it.
#pragma once

#include "kutils/string.h"

// A copy of the text with its first "#" replaced by the argument; a text without "#" comes
// back as it is.
String ReplaceHash(const String& rText, const String& rArgument);
