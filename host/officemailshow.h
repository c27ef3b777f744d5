// The mail show job: knhost mail show FILE -o DIR. It starts the office application as the
// suite does, with its message document and view, opens the stored message file through the
// framework's open slot (its detection, its loading, its window with the three frames),
// writes the screen to DIR/001.png and prints the message's items 517 to 555.
#pragma once

// The arguments after "mail show"; the exit code (0, 1 bad input, 2 usage).
int RunMailShowJob(int nArgs, const char* const* ppArgs);
