// ErrorHandler: where the suite hands the error codes of its operations (a stream's or a
// medium's error word) to be reported: a code that is not 0 goes to the reporter the
// application installed (the GUI shows it to the user); without one it is only kept as the
// last code reported.
#pragma once

#include <cstdint>

class ErrorHandler {
 public:
  using Reporter = void (*)(uint32_t nCode);

  // 0 is no error and reports nothing.
  static void HandleError(uint32_t nCode);
  // Null removes the reporter; the one before is answered.
  static Reporter SetReporter(Reporter pReporter);
  static uint32_t GetLastError();
  static void ResetLastError();
};
