/*
 * Carries the clients' traffic over aConnection in two forms, single lines (Command, ReadReply)
 * and dot-stuffed blocks (ReadData, WriteData), and notes each transfer in aLog. A client sends a
 * command, reads its reply and moves a block just when that reply announces one. ReadReply also
 * keeps the line in aReply, which the block methods leave alone.
 */
#include "pelprotocolclient.h"

#include "pellimits.h"

PelTransportStatus PelProtocolClient::Connect() {
  aLog.push_back("connect " + aServer.aHost + ":" + std::to_string(aServer.nPort));
  return aConnection.Connect(aServer);
}

PelTransportStatus PelProtocolClient::Command(std::string_view aCommand, std::string_view aLogged) {
  // The length 3 is needed: without it the set would end at its NUL and lose that character.
  if (aCommand.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return PelTransportStatus::BadArgument;
  aLog.push_back("> " + std::string(aLogged.empty() ? aCommand : aLogged));
  std::string aLine(aCommand);
  aLine += "\r\n";
  return aConnection.Write(aLine);
}

PelTransportStatus PelProtocolClient::ReadReply(std::string& rLine) {
  const PelTransportStatus e = aConnection.ReadLine(rLine);
  if (e != PelTransportStatus::Ok) return e;
  aLog.push_back("< " + rLine);
  aReply = rLine;
  return PelTransportStatus::Ok;
}

PelTransportStatus PelProtocolClient::ReadData(std::string& rBytes) {
  rBytes.clear();
  std::string aLine;
  for (;;) {
    const PelTransportStatus e = aConnection.ReadLine(aLine);
    if (e != PelTransportStatus::Ok) return e;
    // Tested before the dot is removed: "." ends the block, while ".." is the data line ".".
    if (aLine == ".") break;
    // The 2 is the CR LF added below; the test comes first, so rBytes does not pass the limit.
    if (rBytes.size() + aLine.size() + 2 > PEL_MAX_MESSAGE) return PelTransportStatus::TooLarge;
    rBytes.append(aLine, !aLine.empty() && aLine[0] == '.' ? 1 : 0, std::string::npos);
    rBytes += "\r\n";
  }
  aLog.push_back("< (" + std::to_string(rBytes.size()) + " bytes)");
  return PelTransportStatus::Ok;
}

PelTransportStatus PelProtocolClient::WriteData(std::string_view aBytes) {
  std::string aBlock;
  aBlock.reserve(aBytes.size() + aBytes.size() / 64 + 8);
  // The block's first byte starts a line too: ".a\nb" goes out as "..a", "b" and the closing ".",
  // each with CR LF.
  bool bLineStart = true;
  for (size_t i = 0; i < aBytes.size(); ++i) {
    const char c = aBytes[i];
    if (bLineStart && c == '.') aBlock += '.';
    // Every line end goes out as CR LF, so that no bare LF can end the block early.
    if (c == '\n' && (i == 0 || aBytes[i - 1] != '\r')) aBlock += '\r';
    // A CR without LF becomes a whole line end, so a dot right after it is doubled as well.
    if (c == '\r' && (i + 1 >= aBytes.size() || aBytes[i + 1] != '\n')) {
      aBlock += "\r\n";
      bLineStart = true;
      continue;
    }
    aBlock += c;
    bLineStart = c == '\n';
  }
  if (!bLineStart) aBlock += "\r\n";
  aBlock += ".\r\n";
  aLog.push_back("> (" + std::to_string(aBytes.size()) + " bytes)");
  return aConnection.Write(aBlock);
}
