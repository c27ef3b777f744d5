// The job setup record, its sharing and its stream form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "allocationsweep.h"
#include "goldenbytes.h"
#include "kutils/memorystream.h"
#include "libraryfixture.h"
#include "output/jobsetup.h"
#include "standincensus.h"

namespace {

// A machine for the census of the allocation sweep.
using JobSetupTest = LibraryTest;

std::vector<uint8_t> Written(const JobSetup& r) {
  MemoryStream aOut;
  aOut << r;
  return std::vector<uint8_t>(aOut.GetBuffer(), aOut.GetBuffer() + aOut.GetEnd());
}

// A record as the format describes it, field by field.
GoldenBytes Record(uint16_t nSize, uint16_t nVersion, const std::vector<uint8_t>& rDriver) {
  // Fills a name up to its fixed field with zeros. The name must not be longer than the field, as
  // the unsigned subtraction would wrap round.
  auto Name = [](GoldenBytes& b, const char* p, uint32_t nField) {
    b.Str(p).Zeros(nField - static_cast<uint32_t>(std::strlen(p)));
  };
  GoldenBytes b;
  // Two numbers of 2 bytes and fields of 64, 32, 32 and 32 make 164 bytes before the driver's
  // block. The size is the caller's to give and is not worked out here, so that wrong records can
  // be built as well.
  b.U16(nSize).U16(nVersion);
  Name(b, "Dot Matrix Printer,LPT2:", 64);
  Name(b, "Dot Matrix Printer", 32);
  Name(b, "LPT2:", 32);
  Name(b, "DOTPRINT", 32);
  b.Raw(rDriver);
  return b;
}

JobSetup Made(const std::vector<uint8_t>& rDriver) {
  JobSetup a;
  EXPECT_TRUE(CreateJobSetup(a, "DOTPRINT", "Dot Matrix Printer", "LPT2:", rDriver.data(),
                             static_cast<uint16_t>(rDriver.size())));
  return a;
}

TEST_F(JobSetupTest, MadeFromADriverBlockWritesTheRecordAsTheFormatSays) {
  const std::vector<uint8_t> aDriver = {1, 2, 3, 4, 5};
  const JobSetup a = Made(aDriver);
  // The 164 bytes of fixed fields and 5 of the driver.
  EXPECT_EQ(a.GetSize(), 169);
  EXPECT_EQ(a.GetVersion(), 1);
  EXPECT_TRUE(a.HasDriverData());
  EXPECT_EQ(a.GetPrinterName(), String("Dot Matrix Printer,LPT2:"));
  EXPECT_EQ(a.GetDeviceName(), String("Dot Matrix Printer"));
  EXPECT_EQ(a.GetPortName(), String("LPT2:"));
  EXPECT_EQ(a.GetDriverName(), String("DOTPRINT"));
  EXPECT_EQ(Written(a), Record(169, 1, aDriver).Get());
  // An empty job setup is written as a size of 0 and nothing else.
  EXPECT_EQ(Written(JobSetup()), GoldenBytes().U16(0).Get());
}

TEST_F(JobSetupTest, LongQueueNameKeepsSixtyThreeCharactersAndItsZero) {
  JobSetup a;
  const String aDevice("A Printer Whose Name Is Long Enough To Run Past Both Of Its Fields");
  // No driver block but a length of 1: the record is made all the same, and HasDriverData() then
  // answers false.
  ASSERT_TRUE(CreateJobSetup(a, "DRV", aDevice, "LPT1:", nullptr, 1));
  // The queue name is device and port joined by a comma, cut here to its field of 64 less the
  // closing zero; the device name alone is cut to 31 of 32.
  EXPECT_EQ(a.GetPrinterName().Len(), 63);
  EXPECT_EQ(a.GetData()[JOBSETUP_QUEUENAME_POS + 63], 0);
  EXPECT_EQ(a.GetDeviceName().Len(), 31);
  EXPECT_FALSE(a.HasDriverData());
}

TEST_F(JobSetupTest, EqualWhenSharedOrOfTheSameBytesNeverWhenEmpty) {
  const JobSetup a = Made({1, 2, 3});
  const JobSetup b = a;
  // The same address: a copy shares the record and does not duplicate it.
  EXPECT_EQ(a.GetData(), b.GetData());
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == Made({1, 2, 3}));
  EXPECT_FALSE(a == Made({1, 2, 4}));
  EXPECT_FALSE(a == Made({1, 2}));
  // Two empty setups differ even from each other, so == cannot be used to ask for emptiness.
  EXPECT_FALSE(JobSetup() == JobSetup());
  EXPECT_FALSE(a == JobSetup());
}

TEST_F(JobSetupTest, StreamRoundTrip) {
  const JobSetup a = Made({9, 8, 7, 6});
  const std::vector<uint8_t> aBytes = Written(a);
  MemoryStream aIn(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  JobSetup b;
  aIn >> b;
  EXPECT_EQ(aIn.GetError(), 0u);
  EXPECT_TRUE(a == b);
  // Equal bytes in two separate records, so the equality above did not come from sharing.
  EXPECT_NE(a.GetData(), b.GetData());
}

// Streams that must leave the job setup as it was.
TEST_F(JobSetupTest, ReaderRefusesWhatIsNoRecordAndKeepsTheValue) {
  const std::vector<uint8_t> aDriver = {1, 2, 3};
  // Three driver bytes, hence 164 + 3 = 167; the cut case below keeps 166 of them.
  const std::vector<uint8_t> aGood = Record(167, 1, aDriver).Get();
  // A size of 0 stands for an empty setup and is no error, but it too leaves the old value as it
  // was.
  struct Case {
    const char* pName;
    std::vector<uint8_t> aBytes;
    uint32_t nError;
  } aCases[] = {
      {"size 0", GoldenBytes().U16(0).Get(), 0},
      {"size below 165", Record(164, 1, {}).Get(), 525},
      {"another version", Record(167, 2, aDriver).Get(), 525},
      {"cut short", Record(167, 1, aDriver).Prefix(166).Get(), 525},
      {"no size", GoldenBytes().U8(1).Get(), 525},
  };
  for (const Case& c : aCases) {
    JobSetup a = Made({4, 4, 4, 4});
    const JobSetup aBefore = a;
    MemoryStream aIn(c.aBytes.data(), static_cast<uint32_t>(c.aBytes.size()));
    aIn >> a;
    EXPECT_EQ(aIn.GetError(), c.nError) << c.pName;
    // Compares addresses, not contents: after a refusal the setup must still share the very record
    // it had.
    EXPECT_EQ(a.GetData(), aBefore.GetData()) << c.pName;
  }
  // An earlier error of the stream keeps the value too.
  JobSetup a = Made({4});
  const JobSetup aBefore = a;
  MemoryStream aIn(aGood.data(), static_cast<uint32_t>(aGood.size()));
  // The bytes are a good record, so only the error set beforehand can be what keeps the value.
  aIn.SetError(ERRCODE_IO_CANTREAD);
  aIn >> a;
  EXPECT_EQ(a.GetData(), aBefore.GetData());
}

TEST_F(JobSetupTest, ReaderUnderAllocationFailures) {
  const std::vector<uint8_t> aBytes = Record(168, 1, {1, 2, 3, 4}).Get();
  auto Read = [](Stream& s, JobSetup& r) { s >> r; };
  auto Write = [](Stream& s, const JobSetup& r) { s << r; };
  EXPECT_GT(SweepReader<JobSetup>(aBytes, Read, Write, StandInCensus), 0u);
}

}  // namespace
