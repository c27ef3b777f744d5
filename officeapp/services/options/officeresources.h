// The end of reading a window of the office module's resources: once its children are read,
// the window's resource context goes (from the office module's manager, or the current one
// when the application has none).
#pragma once

void EndOfficeResource();
