/*
 * Implements the tool box's warning beep with a plain Windows MessageBeep call.
 */
#include "controls/toolbox.h"
#include "win16.h"

void ToolBox::BeepDisabled() { win16::MessageBeep(0); }
