// knhost db register: see dbcommand.cpp for what it does.
#pragma once

#include <filesystem>
#include <string>

class DbSession;

// Copies the host folder of dBase files into the machine's C:\DATA\NAME and registers it as
// the database NAME, giving its database file and settings; false with a message for the user.
bool RegisterHostFolder(DbSession& rSession, const std::filesystem::path& rFrom,
                        const std::string& rName, std::string& rFile, std::string& rConnection,
                        std::string& rMessage);

// Answers the exit code (0 done, 1 bad input, 2 usage).
int RunDbRegisterJob(int nArgs, const char* const* ppArgs);

#include <filesystem>
#include <string>

class DbSession;

// Copies the host folder of dBase files into the machine's C:\DATA\NAME and registers it as
// the database NAME (1 to 8 letters, digits, '_' or '-'); false with a message for the user.
// rFile and rConnection take the database file and its connection string.
bool RegisterDatabaseFolder(DbSession& rSession, const std::filesystem::path& rFrom,
                            const std::string& rName, std::string& rFile,
                            std::string& rConnection, std::string& rMessage);
