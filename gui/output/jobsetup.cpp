/*
 * Builds, shares, compares and streams a printer's settings held as one flat block of bytes. A
 * record starts in NewJobSetupRecord, which stamps its size and version; CreateJobSetup or the
 * stream reader fills in the rest and hands it to SetData, where ownership moves into the counted
 * share. The getters rely on the size field inside the block, so that field must match the memory
 * behind it.
 */
#include "output/jobsetup.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kutils/stream.h"

namespace {

// The bytes are placed one by one, which makes the record little-endian on every machine: 164
// (0x00A4) is stored as A4 00.
void PutShort(uint8_t* p, uint16_t n) {
  p[0] = static_cast<uint8_t>(n & 0xFF);
  p[1] = static_cast<uint8_t>(n >> 8);
}

uint16_t GetShort(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

JobSetupRecord NewJobSetupRecord(uint16_t nSize) {
  // PutJobSetupName does not check its position against the record, so the whole 164-byte header
  // must be there.
  if (nSize < JOBSETUP_HEADER_SIZE) return nullptr;
  JobSetupRecord p(new (std::nothrow) uint8_t[nSize]());
  if (!p) return nullptr;
  PutShort(p.get(), nSize);
  PutShort(p.get() + 2, JOBSETUP_VERSION);
  return p;
}

uint16_t GetJobSetupRecordSize(const uint8_t* pRecord) { return pRecord ? GetShort(pRecord) : 0; }

void PutJobSetupName(uint8_t* pRecord, uint16_t nPos, uint16_t nFieldSize, const String& rName) {
  uint8_t* pField = pRecord + nPos;
  // Clearing the whole field first supplies both the padding and the terminator, neither of which
  // the copy below writes.
  std::memset(pField, 0, nFieldSize);
  const size_t nLen = std::min<size_t>(std::strlen(rName.GetStr()), nFieldSize - 1u);
  std::memcpy(pField, rName.GetStr(), nLen);
}

JobSetup::Impl* JobSetup::Impl::Clone(const Impl& r) {
  // The allocation and the copy both go by the record's own size field.
  const uint16_t nSize = GetJobSetupRecordSize(r.pRecord.get());
  auto* p = new (std::nothrow) Impl;
  if (!p) return nullptr;
  p->pRecord.reset(new (std::nothrow) uint8_t[nSize]);
  if (!p->pRecord) {
    delete p;
    return nullptr;
  }
  std::memcpy(p->pRecord.get(), r.pRecord.get(), nSize);
  return p;
}

bool JobSetup::SetData(JobSetupRecord pRecord) {
  if (!pRecord) {
    aImpl.Reset();
    return true;
  }
  auto* p = new (std::nothrow) Impl;
  // Without memory for the share the record goes and the job setup keeps its value.
  if (!p) return false;
  p->pRecord = std::move(pRecord);
  // The old share is dropped only once the new one exists, so a failed allocation above leaves the
  // value untouched.
  aImpl.Reset(p);
  return true;
}

uint16_t JobSetup::GetSize() const { return GetJobSetupRecordSize(GetData()); }

uint16_t JobSetup::GetVersion() const {
  const uint8_t* p = GetData();
  return p ? GetShort(p + 2) : 0;
}

const uint8_t* JobSetup::GetDriverData() const {
  return HasDriverData() ? GetData() + JOBSETUP_HEADER_SIZE : nullptr;
}

uint16_t JobSetup::GetDriverDataSize() const {
  // A record of 166 bytes gives 2; one of 165 gives 0, because its single byte is only the filler.
  return HasDriverData() ? static_cast<uint16_t>(GetSize() - JOBSETUP_HEADER_SIZE) : 0;
}

JobSetupRecord JobSetup::CopyData() const {
  const uint16_t nSize = GetSize();
  if (!nSize) return nullptr;
  JobSetupRecord p(new (std::nothrow) uint8_t[nSize]);
  if (p) std::memcpy(p.get(), GetData(), nSize);
  return p;
}

String JobSetup::NameAt(uint16_t nPos, uint16_t nFieldSize) const {
  const uint8_t* p = GetData();
  if (!p) return String();
  const char* pName = reinterpret_cast<const char*>(p + nPos);
  // A record read from a stream may fill a field without a zero byte, so the search stops at the
  // field's end.
  return String(pName, static_cast<uint16_t>(strnlen(pName, nFieldSize)));
}

String JobSetup::GetPrinterName() const {
  return NameAt(JOBSETUP_QUEUENAME_POS, JOBSETUP_QUEUENAME_SIZE);
}
String JobSetup::GetDeviceName() const {
  return NameAt(JOBSETUP_DEVICENAME_POS, JOBSETUP_NAME_SIZE);
}
String JobSetup::GetPortName() const { return NameAt(JOBSETUP_PORTNAME_POS, JOBSETUP_NAME_SIZE); }
String JobSetup::GetDriverName() const {
  return NameAt(JOBSETUP_DRIVERNAME_POS, JOBSETUP_NAME_SIZE);
}

bool JobSetup::operator==(const JobSetup& r) const {
  // One shared record needs no byte comparison; the null test keeps two empty job setups unequal.
  if (aImpl.IsSame(r.aImpl)) return aImpl.Get() != nullptr;
  if (!aImpl || !r.aImpl) return false;
  const uint16_t nSize = GetSize();
  return nSize == r.GetSize() && std::memcmp(GetData(), r.GetData(), nSize) == 0;
}

Stream& operator<<(Stream& rStream, const JobSetup& rJobSetup) {
  StreamFormatSaver aFormat(rStream);
  const uint16_t nSize = rJobSetup.GetSize();
  if (!nSize) {
    rStream << uint16_t{0};
    return rStream;
  }
  // Size and version stand for the record's first 4 bytes, so a 200-byte record goes out as 2 + 2
  // + 196.
  rStream << nSize << rJobSetup.GetVersion();
  rStream.Write(rJobSetup.GetData() + 4, nSize - 4u);
  return rStream;
}

Stream& operator>>(Stream& rStream, JobSetup& rJobSetup) {
  StreamFormatSaver aFormat(rStream);
  uint16_t nSize = 0;
  rStream >> nSize;
  if (rStream.IsEof()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return rStream;
  }
  if (nSize == 0) return rStream;
  uint16_t nVersion = 0;
  rStream >> nVersion;
  if (nSize < JOBSETUP_MIN_SIZE || nVersion != JOBSETUP_VERSION || rStream.IsEof()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return rStream;
  }
  // The bytes are checked against what the stream holds before any memory is taken.
  const uint32_t nRest = nSize - 4u;
  if (rStream.Remaining() < nRest) {
    rStream.Seek(STREAM_SEEK_TO_END);
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return rStream;
  }
  JobSetupRecord pRecord = NewJobSetupRecord(nSize);
  if (!pRecord) {
    // Skipping the body leaves the stream behind the record, as a successful read would.
    rStream.SeekRel(static_cast<int32_t>(nRest));
    rStream.SetError(ERRCODE_IO_NOMEMORY);
    return rStream;
  }
  // Bytes 0 to 3 were set by NewJobSetupRecord from the size and version just checked.
  if (rStream.Read(pRecord.get() + 4, nRest) != nRest) rStream.SetError(ERRCODE_IO_WRONGFORMAT);
  if (rStream.HasError()) return rStream;
  if (!rJobSetup.SetData(std::move(pRecord))) rStream.SetError(ERRCODE_IO_NOMEMORY);
  return rStream;
}

bool CreateJobSetup(JobSetup& rJobSetup, const String& rDriver, const String& rDevice,
                    const String& rPort, const void* pDriverData, uint16_t nDriverDataLen) {
  // The total must fit 16 bits: a block of 65371 bytes gives 65535, one more would wrap to 0.
  if (nDriverDataLen > 0xFFFF - JOBSETUP_HEADER_SIZE) return false;
  const auto nSize = static_cast<uint16_t>(JOBSETUP_HEADER_SIZE + nDriverDataLen);
  JobSetupRecord p = NewJobSetupRecord(nSize);
  if (!p) return false;
  String aQueue = rDevice;
  aQueue += ',';
  aQueue += rPort;
  PutJobSetupName(p.get(), JOBSETUP_QUEUENAME_POS, JOBSETUP_QUEUENAME_SIZE, aQueue);
  PutJobSetupName(p.get(), JOBSETUP_DEVICENAME_POS, JOBSETUP_NAME_SIZE, rDevice);
  PutJobSetupName(p.get(), JOBSETUP_PORTNAME_POS, JOBSETUP_NAME_SIZE, rPort);
  PutJobSetupName(p.get(), JOBSETUP_DRIVERNAME_POS, JOBSETUP_NAME_SIZE, rDriver);
  if (nDriverDataLen && pDriverData)
    std::memcpy(p.get() + JOBSETUP_HEADER_SIZE, pDriverData, nDriverDataLen);
  return rJobSetup.SetData(std::move(p));
}
