// knhost mail tree FILE: the part tree of an .eml file, a stored message (.ltm) or a news
// article, printed in UTF-8.
#pragma once

#include <string>
#include <vector>

// Answers the exit code (0 done, 1 bad input, 2 usage).
int RunMailTreeJob(int nArgs, const char* const* ppArgs);

// The tree of a file's bytes, as the job prints it; false with a message for the user when the
// bytes are not a message the library reads.
bool DescribeMessageFile(const std::vector<uint8_t>& rBytes, std::string& rTree,
                         std::string& rMessage);
