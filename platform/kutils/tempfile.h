// Temporary files. A name is handed out only together with its file: the file is created
// empty (readable and writable by the owner only) when the name is made, so no other
// program can take the name between the two. Names and folders are those of the library's
// file system (filesystem.h).
#pragma once

#include "kutils/string.h"

// The folder the files go into: the one set here, else the file system's own (on the host
// $TMPDIR, else /tmp). An empty text goes back to that default.
void SetTempDirectory(const String& rDirectory);
String GetTempDirectory();

// Creates a new empty file and answers its full name; empty when none can be made. A
// pattern's "*" is replaced by the unique part ("mail*.htm"); without one the unique part is
// appended; without a pattern the name is the unique part with the extension ".tmp". Where
// names are short the unique part takes the room the pattern leaves in the eight characters
// (or the three of the extension), and a pattern that leaves none gives no name.
String CreateTempFile(const String& rPattern = String());

// Creates a new empty folder in the same way (the pattern as for CreateTempFile) and answers
// its full name; empty when none can be made.
String CreateTempDirectory(const String& rPattern = String());
