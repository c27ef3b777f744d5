// The engine's texts at its edges: the system's texts are code page 1252, SQLite and the
// drivers keep UTF-8, dBase and text files keep 437 or 1252.
#pragma once

#include <string>
#include <string_view>

namespace tbe {

enum class CodePage { Ansi1252, Oem437 };

// Bytes of a code page as UTF-8. Bytes that 1252 leaves undefined become U+FFFD's look-alike
// '?' so that no invalid UTF-8 reaches SQLite.
std::string ToUtf8(std::string_view bytes, CodePage cp);
void AppendUtf8(std::string& out, std::string_view bytes, CodePage cp);
// UTF-8 in a code page; characters the page lacks, and malformed sequences, become '?'.
std::string FromUtf8(std::string_view utf8, CodePage cp);
// The same into a text whose room is used again.
void FromUtf8Into(std::string_view utf8, CodePage cp, std::string& out);
// The same into room of utf8.size() bytes (the text never grows); answers its length.
size_t FromUtf8To(std::string_view utf8, CodePage cp, char* pOut);

inline std::string AnsiToUtf8(std::string_view s) { return ToUtf8(s, CodePage::Ansi1252); }
inline std::string Utf8ToAnsi(std::string_view s) { return FromUtf8(s, CodePage::Ansi1252); }

// The code page of a "charset" setting: "IBMPC" (and its numbered forms) is 437, anything
// else ("System", "ANSI", empty) is the Windows page.
CodePage CodePageOfCharset(std::string_view charset);

// ASCII letters folded; enough for keys, names and keywords.
bool EqualNoCase(std::string_view a, std::string_view b);
std::string UpperAscii(std::string_view s);

}  // namespace tbe
