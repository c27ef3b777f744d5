// CallLog: what the framework was asked and what it called, in order, for tests to read as
// data: each entry names the step ("Execute", "Run", "State", "Queued", "Intercepted", "Init",
// ...), the slot or interface id it concerns, and a value (a call mode, a state code). The
// mail side and the database manager record a text in place of the id (a location, an
// account, a statement; never a password). The log records nothing until it is switched on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct LoggedCall {
  LoggedCall() = default;
  LoggedCall(std::string aNewStep, uint32_t nNewId = 0, uint32_t nNewValue = 0,
             std::string aNewText = {})
      : aStep(std::move(aNewStep)), nId(nNewId), nValue(nNewValue), aText(std::move(aNewText)) {}

  std::string aStep;
  uint32_t nId = 0;
  uint32_t nValue = 0;
  std::string aText;

  friend bool operator==(const LoggedCall&, const LoggedCall&) = default;
};

class CallLog {
 public:
  void Enable(bool bOn) { bEnabled = bOn; }
  bool IsEnabled() const { return bEnabled; }
  void Record(const char* pStep, uint32_t nId = 0, uint32_t nValue = 0);
  void RecordText(const char* pStep, std::string aText, uint32_t nValue = 0);
  const std::vector<LoggedCall>& GetCalls() const { return aCalls; }
  // The entries of one step, in order.
  std::vector<LoggedCall> GetCalls(const char* pStep) const;
  void Clear() { aCalls.clear(); }

 private:
  bool bEnabled = false;
  std::vector<LoggedCall> aCalls;
};
