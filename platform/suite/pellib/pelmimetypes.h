// The one table of file extensions and MIME types, read both ways, and the unique names of
// the library's temporary files.
#pragma once

#include "kutils/string.h"

// The MIME type of an extension ("txt", ".htm"; letter case ignored); "application/octet-stream"
// for one the table lacks.
String MimeTypeForExtension(const String& rExtension);
// The extension of a MIME type (its parameters and letter case ignored); "tmp" for one the
// table lacks.
String ExtensionForMimeType(const String& rMimeType);
// A new empty temporary file whose name is the pattern with its "*" replaced ("mail*.htm");
// empty when none can be made.
String UniqueName(const String& rPattern);
