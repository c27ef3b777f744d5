// The run job's office mode as this program gives it: the office application with all its
// features (0x750), whose run records the hyperlink insertions (slot 10362, which it enables
// as a document would) and the URLs opened (slot 5501) instead of carrying them out, and
// reports them after the steps.
#pragma once

#include <memory>

#include "runjob.h"

std::unique_ptr<RunOffice> MakeHostRunOffice();
