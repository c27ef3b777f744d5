// knhost mail send FILE --smtp HOST:PORT [--timeout MS]: an .eml file sent by SMTP to the
// server named, and no other.
#pragma once

#include <cstdint>
#include <string>

struct MailSendCommand {
  std::string aFile;
  std::string aHost;
  uint16_t nPort = 0;
  uint32_t nTimeoutMs = 30000;
};

// False with a message for the user when the arguments are not understood.
bool ParseMailSendCommand(int nArgs, const char* const* ppArgs, MailSendCommand& rCommand,
                          std::string& rMessage);

// Answers the exit code (0 sent, 1 bad input or a refusal, 2 usage).
int RunMailSendJob(int nArgs, const char* const* ppArgs);
