// The mail compose job: knhost mail compose [--html FILE] [--text FILE] [--attach FILE]...
// [--shots DIR] -o OUT.eml. It opens a new message window in the office application, fills
// its body from the HTML file (else the text file) through the word processor, ticks the
// formats given (HTML, text), attaches the files, and writes the message the window builds for
// sending to OUT.eml; with --shots, the attachment pane's two tab pages as DIR/list.png and
// DIR/formats.png.
#pragma once

// The arguments after "mail compose"; the exit code (0, 1 bad input, 2 usage).
int RunMailComposeJob(int nArgs, const char* const* ppArgs);
