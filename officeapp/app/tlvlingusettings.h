// TlvLinguSettings, TlvSpellFlags: what the application's slot handlers read and write of the
// linguistic configuration item 15 and the spelling flags item 16, whose classes live with the
// linguistic services above this layer; the services hand these views out through the hook
// record (TlvServiceHooks).
#pragma once

#include <cstdint>

class TlvLinguSettings {
 public:
  virtual ~TlvLinguSettings();
  virtual bool IsOnlineSpelling() const = 0;
  virtual void SetOnlineSpelling(bool bOn) = 0;
  virtual bool IsHideMarks() const = 0;
  virtual void SetHideMarks(bool bOn) = 0;
  virtual uint16_t GetDefaultLanguage() const = 0;
  virtual void SetDefaultLanguage(uint16_t nLanguage) = 0;
  // The two values of the sub-record the language options show.
  virtual void GetSubRecord(uint8_t& rFirst, uint8_t& rSecond) const = 0;
  virtual void SetSubRecord(uint8_t nFirst, uint8_t nSecond) = 0;
  // The linguistic service the item holds (null while it has none).
  virtual void* GetService() = 0;
};

class TlvSpellFlags {
 public:
  virtual ~TlvSpellFlags();
  // Bits 0, 1 and 2.
  virtual bool GetFlag(uint16_t nBit) const = 0;
  virtual void SetFlag(uint16_t nBit, bool bOn) = 0;
};
