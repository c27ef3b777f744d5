// Short file names: the names of eight characters and an extension of three that a folder of
// the DOS file system holds.
#pragma once

#include "kutils/string.h"

// A name for a new file in the folder, made from a long text (a title, say): the text's
// letters, digits, "_" and "-" in upper case, at most eight of them, then "." and the
// extension, cut to three; every other character (blanks, dots, separators, drive colons,
// characters above 127) is left out, and a text with none left gives "FILE". When a file or
// folder of that name is there already, the end of the name gives way to "~" and a number
// (NAME~1, ..., NAM~10, ...), so that nothing in the folder is ever named again. Answers the
// folder, its separator and the name; empty when the folder is missing or no name is free.
String MakeUniqueShortName(const String& rFolder, const String& rText, const String& rExtension);
