// TbxErrorRecord: a failed database operation as the module shows it: its state (20 and 21 no
// error, 23 an error waiting to be shown), the module message chosen by the kind of operation
// that failed, with its text, and a copy of the engine's status record.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "tbestatus.h"

constexpr uint16_t TBX_ERROR_NONE = 20;
constexpr uint16_t TBX_ERROR_NONE_2 = 21;
constexpr uint16_t TBX_ERROR_TO_SHOW = 23;

// The kinds of failed operations and the module messages that say what failed.
constexpr uint16_t TBX_ERRORKIND_READ = 0;    // reading or opening
constexpr uint16_t TBX_ERRORKIND_WRITE = 1;   // writing, registering
constexpr uint16_t TBX_ERRORKIND_DELETE = 2;  // deleting, unregistering
constexpr uint16_t TBX_ERRORKIND_SYNTAX = 3;
constexpr uint16_t TBX_ERRORKIND_RENAME = 4;  // renaming, moving

class TbxErrorRecord;
using TbxErrorNotify = void (*)(void* pData, TbxErrorRecord& rRecord);

class TbxErrorRecord {
 public:
  TbxErrorRecord() = default;

  // The module message of a kind: 15728 (read), 15729 (write), 15732 (delete), 15730 (syntax),
  // 15731 (rename), 15728 for any other.
  static uint16_t MessageIdOfKind(uint16_t nKind);

  // Takes the state, the message of the kind (its text from the module's resources, which
  // must be loaded) and a copy of the status; tells the hook, when one is set.
  void Fill(uint16_t nNewState, const TbeStatus& rStatus, uint16_t nKind);
  void SetState(uint16_t nNewState) { nStatus = nNewState; }

  uint16_t GetState() const { return nStatus; }
  bool IsError() const { return nStatus != TBX_ERROR_NONE && nStatus != TBX_ERROR_NONE_2; }
  uint16_t GetMessageId() const { return nMessageId; }
  const String& GetMessage() const { return aMessage; }
  const TbeStatus& GetEngineStatus() const { return aEngineStatus; }
  bool IsFilled() const { return bFilled; }
  void SetNotify(TbxErrorNotify pNewNotify, void* pNewData) {
    pNotify = pNewNotify;
    pNotifyData = pNewData;
  }

 private:
  uint16_t nStatus = TBX_ERROR_NONE;
  uint16_t nMessageId = 0;
  String aMessage;
  TbeStatus aEngineStatus;
  void* pNotifyData = nullptr;
  TbxErrorNotify pNotify = nullptr;
  bool bFilled = false;
};
