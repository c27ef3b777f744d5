// The steps of a script that are the machine's input: typed characters, keys, the mouse (move,
// down, up, click, right-click, drag), waits and the answers of modal boxes. Every job that runs script
// steps queues them for the machine through here.
#pragma once

#include "runscript.h"

// Queues the step for the machine; false when it is no input step (nothing queued).
bool QueueInputStep(const RunStep& r);
