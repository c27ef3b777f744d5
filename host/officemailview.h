// The mail display job: knhost mail FILE -o DIR. It shows a message file (an .eml file, a news
// article as a server sends it, or a stored message .ltm) in the office application's message
// window, and writes what the display conversion made of it: the body as DIR/body.htm, the
// entries of the attachment list (name, type, URL, whether listed or only cached) as
// DIR/parts.txt, the header lines as DIR/header.txt and the screen as DIR/window.png.
#pragma once

// The arguments after "mail"; the exit code (0, 1 bad input, 2 usage).
int RunMailViewJob(int nArgs, const char* const* ppArgs);
// Whether the arguments after "mail" ask for the display job: a file and "-o".
bool IsMailViewJob(int nArgs, const char* const* ppArgs);
