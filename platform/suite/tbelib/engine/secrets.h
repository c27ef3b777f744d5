// Passwords that a database keeps in its file are sealed there (authenticated encryption) with
// a key that lies outside it: the key file of the machine, beside its drives where no DOS path
// reaches, made with owner-only rights the first time a password is saved. Neither the key nor
// a password is ever logged or put into a message.
#pragma once

#include <string>
#include <string_view>

namespace tbe {

// The sealed text of a secret; false with a message when the machine's key cannot be had.
[[nodiscard]] bool SealSecret(std::string_view plain, std::string& sealed, std::string& error);
// The secret of a sealed text; false (and nothing) when the text was not sealed with the
// machine's key or was changed since.
[[nodiscard]] bool OpenSecret(std::string_view sealed, std::string& plain);

}  // namespace tbe
