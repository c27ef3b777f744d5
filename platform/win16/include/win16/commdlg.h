// COMMDLG: the common dialog library.
#pragma once

#include "win16/types.h"

namespace win16 {

// The title of a file: its name without drive and folders ("C:\DOCS\REPORT.TXT" gives
// "REPORT.TXT"). 0 when the title was copied; a negative value for a name that is empty, has
// wildcards or brackets, or ends with a colon, slash or backslash; the size the buffer needs
// (the title and its 0) when it is too small.
INT GetFileTitle(LPCSTR lpszFile, LPSTR lpszTitle, UINT cbBuf);

}  // namespace win16
