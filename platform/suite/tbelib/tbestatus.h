// TbeStatus: the engine's status record of the last operation, for the parser, the walker and
// the engine objects alike. Types 10 and 11 are no error (11: done, with nothing to report);
// 13 is an error to show the user, with the engine's error code, its SQL state and a message
// that never holds a password.
#pragma once

#include <cstdint>

#include "kutils/string.h"

constexpr uint16_t TBE_STATUS_SUCCESS = 10;
constexpr uint16_t TBE_STATUS_SUCCESS_INFO = 11;
constexpr uint16_t TBE_STATUS_ERROR = 13;

// Error codes of the status record.
constexpr uint32_t TBE_ERROR_GENERAL = 1000;        // the data source or SQLite refused
constexpr uint32_t TBE_ERROR_NOT_FOUND = 1001;      // no table, query or document of that name
constexpr uint32_t TBE_ERROR_REFUSED = 1002;        // a safety rule refused the request
constexpr uint32_t TBE_ERROR_NOT_OPEN = 1003;       // the object is not open
constexpr uint32_t TBE_ERROR_NOT_SUPPORTED = 1004;  // the data source cannot do that
constexpr uint32_t TBE_ERROR_SYNTAX = 1005;         // the statement does not parse
constexpr uint32_t TBE_ERROR_TOO_COMPLEX = 1006;    // nested beyond what the parser reads
constexpr uint32_t TBE_ERROR_NO_MEMORY = 1007;
constexpr uint32_t TBE_ERROR_NOT_LISTABLE = 1008;   // the walker cannot list what it was asked
constexpr uint32_t TBE_ERROR_NAME_EXISTS = 1027;    // the name is taken
constexpr uint32_t TBE_ERROR_NOT_UPDATABLE = 1287;  // the cursor cannot be edited

// SQL states of the error codes.
constexpr const char* TBE_STATE_GENERAL = "HY000";
constexpr const char* TBE_STATE_SYNTAX = "42000";
constexpr const char* TBE_STATE_TOO_COMPLEX = "54001";
constexpr const char* TBE_STATE_NO_MEMORY = "HY001";
constexpr const char* TBE_STATE_NOT_FOUND = "42S02";
constexpr const char* TBE_STATE_NAME_EXISTS = "42S01";
constexpr const char* TBE_STATE_NOT_SUPPORTED = "HYC00";

class TbeStatus {
 public:
  TbeStatus() = default;
  // An error (type 13) of a code; its state follows from the code.
  TbeStatus(uint32_t nCode, const String& rMessage, int32_t nPosition = -1);

  uint16_t GetType() const { return nType; }
  bool IsError() const { return nType != TBE_STATUS_SUCCESS && nType != TBE_STATUS_SUCCESS_INFO; }
  bool IsSuccess() const { return !IsError(); }
  // TBE_ERROR_*, 0 when there is no error.
  uint32_t GetCode() const { return nCode; }
  // Five characters, empty when there is no error.
  const String& GetState() const { return aState; }
  // The text to show, code page 1252.
  const String& GetMessage() const { return aMessage; }
  // The character offset in the statement text where the error was found; -1 for none.
  int32_t GetPosition() const { return nPosition; }

  void SetSuccess(uint16_t nType = TBE_STATUS_SUCCESS);
  void SetError(uint32_t nCode, const String& rMessage, int32_t nPosition = -1);

 private:
  uint16_t nType = TBE_STATUS_SUCCESS;
  uint32_t nCode = 0;
  String aState;
  String aMessage;
  int32_t nPosition = -1;
};
