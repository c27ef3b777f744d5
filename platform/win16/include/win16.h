// The Windows 3.1 API as the system sees it, in namespace win16.
//
// This is the one header that the system's platform layer includes. The API is kept in one
// header per family below include/win16/ so that each family can be read on its own.
#pragma once

#include "win16/clipboard.h"
#include "win16/commdlg.h"
#include "win16/dde.h"
#include "win16/draw.h"
#include "win16/gdi.h"
#include "win16/help.h"
#include "win16/kernel.h"
#include "win16/keyboard.h"
#include "win16/machine.h"
#include "win16/mdi.h"
#include "win16/menu.h"
#include "win16/metafile.h"
#include "win16/mmsystem.h"
#include "win16/ole2.h"
#include "win16/ownerdraw.h"
#include "win16/scrollbar.h"
#include "win16/shell.h"
#include "win16/modal.h"
#include "win16/network.h"
#include "win16/print.h"
#include "win16/text.h"
#include "win16/types.h"
#include "win16/user.h"
