// TbeStatus: the engine's status record of the last operation. Types 10 and 11 are no error
// (11: done, with nothing to report); 13 is an error to show the user.
#pragma once

#include <cstdint>

#include "kutils/string.h"

constexpr uint16_t TBE_STATUS_SUCCESS = 10;
constexpr uint16_t TBE_STATUS_SUCCESS_INFO = 11;
constexpr uint16_t TBE_STATUS_ERROR = 13;

// SQL states of the errors the engine itself reports.
constexpr const char* TBE_STATE_SYNTAX = "42000";
constexpr const char* TBE_STATE_TOO_COMPLEX = "54001";
constexpr const char* TBE_STATE_NO_MEMORY = "HY001";
constexpr const char* TBE_STATE_NOT_LISTABLE = "HY000";

class TbeStatus {
 public:
  TbeStatus() = default;
  TbeStatus(uint16_t nType, const String& rState, const String& rMessage, int32_t nPosition = -1);

  uint16_t GetType() const { return mnType; }
  bool IsError() const { return mnType != TBE_STATUS_SUCCESS && mnType != TBE_STATUS_SUCCESS_INFO; }
  // Five characters, empty when there is no error.
  const String& GetState() const { return maState; }
  const String& GetMessage() const { return maMessage; }
  // The character offset in the statement text where the error was found; -1 for none.
  int32_t GetPosition() const { return mnPosition; }

  void SetSuccess(uint16_t nType = TBE_STATUS_SUCCESS);

 private:
  uint16_t mnType = TBE_STATUS_SUCCESS;
  String maState;
  String maMessage;
  int32_t mnPosition = -1;
};
