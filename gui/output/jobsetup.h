// JobSetup: a printer's settings as one self-contained record, shared between copies. The
// record (little-endian, also the payload of the stream form):
//   0   2  total size: 164 + the driver block's length; 165 without a driver block
//   2   2  version, 1
//   4  64  printer queue name, zero-terminated and zero-padded (byte 67 always 0)
//   68 32  device name (byte 99 always 0)
//   100 32 port name (byte 131 always 0)
//   132 32 driver name without extension (byte 163 always 0)
//   164 n  the driver's DEVMODE block as the driver gave it; one 0 byte when the driver has no
//          EXTDEVICEMODE entry
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/sharedimpl.h"
#include "kutils/string.h"

class Stream;

constexpr uint16_t JOBSETUP_VERSION = 1;
constexpr uint16_t JOBSETUP_HEADER_SIZE = 164;
// The smallest record: the header and the one 0 byte of a driver without EXTDEVICEMODE.
constexpr uint16_t JOBSETUP_MIN_SIZE = 165;
// A record of this size or more carries driver data.
constexpr uint16_t JOBSETUP_DRIVERDATA_SIZE = 166;
constexpr uint16_t JOBSETUP_QUEUENAME_POS = 4;
constexpr uint16_t JOBSETUP_QUEUENAME_SIZE = 64;
constexpr uint16_t JOBSETUP_DEVICENAME_POS = 68;
constexpr uint16_t JOBSETUP_PORTNAME_POS = 100;
constexpr uint16_t JOBSETUP_DRIVERNAME_POS = 132;
constexpr uint16_t JOBSETUP_NAME_SIZE = 32;

// A record's bytes: as many as its size field says.
using JobSetupRecord = std::unique_ptr<uint8_t[]>;

// A zero-filled record of nSize bytes with its size and version set; null without memory or
// for a size below the header.
JobSetupRecord NewJobSetupRecord(uint16_t nSize);
uint16_t GetJobSetupRecordSize(const uint8_t* pRecord);
// Writes a name into its field: at most field size - 1 characters, the rest zero bytes.
void PutJobSetupName(uint8_t* pRecord, uint16_t nPos, uint16_t nFieldSize, const String& rName);

class JobSetup {
 public:
  JobSetup() = default;

  // Lets the current record go and takes this one over (null empties the job setup). False
  // without memory for the share: the record is freed and the job setup keeps its value.
  bool SetData(JobSetupRecord pRecord);
  const uint8_t* GetData() const { return aImpl ? aImpl->pRecord.get() : nullptr; }
  uint16_t GetSize() const;
  uint16_t GetVersion() const;
  bool HasDriverData() const { return GetSize() >= JOBSETUP_DRIVERDATA_SIZE; }
  // The driver's block (behind the header), null without driver data.
  const uint8_t* GetDriverData() const;
  uint16_t GetDriverDataSize() const;
  // A copy of the record, null when empty or without memory.
  JobSetupRecord CopyData() const;

  String GetPrinterName() const;
  String GetDeviceName() const;
  String GetPortName() const;
  String GetDriverName() const;

  // The same shared record, or two records of the same size and bytes; an empty side is
  // equal to nothing.
  bool operator==(const JobSetup& rJobSetup) const;
  bool operator!=(const JobSetup& rJobSetup) const { return !(*this == rJobSetup); }

  // The size, the version and the record from offset 4 on; an empty job setup writes size 0.
  friend Stream& operator<<(Stream& rStream, const JobSetup& rJobSetup);
  // Size 0 leaves the job setup as it is. A record whose size is below 165, whose version is
  // not 1 or whose bytes the stream does not hold is refused (error 525) and the job setup
  // keeps its value.
  friend Stream& operator>>(Stream& rStream, JobSetup& rJobSetup);

 private:
  struct Impl {
    uint16_t nRefCount = 1;
    JobSetupRecord pRecord;
    // A copy of the record, null without memory.
    static Impl* Clone(const Impl& r);
  };
  String NameAt(uint16_t nPos, uint16_t nFieldSize) const;

  SharedImpl<Impl> aImpl;
};

// A job setup for a driver's settings block: the queue name is the device, a comma and the
// port (at most 63 characters); the driver block is copied behind the header. False (and the
// job setup unchanged) without memory or for a block too long for a record.
bool CreateJobSetup(JobSetup& rJobSetup, const String& rDriver, const String& rDevice,
                    const String& rPort, const void* pDriverData, uint16_t nDriverDataLen);
