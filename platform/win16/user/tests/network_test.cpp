/*
 * Checks WNetGetUser against a table of network state, user name and buffer size, with a new
 * machine for each row, and then its answer to null pointers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win16.h"

namespace {

using namespace win16;

MachineConfig Network(bool bNetwork, std::string user) {
  MachineConfig c;
  c.network = bNetwork;
  c.networkUser = std::move(user);
  return c;
}

TEST(WNetGetUser, AnswersByTheNetworkAndTheBuffer) {
  struct Case {
    bool network;
    const char* user;
    UINT size;
    UINT result;
    UINT sizeAfter;
    const char* text;  // what the buffer holds afterwards
  };
  // "ALICE" needs six bytes with its terminator: size 6 just fits, while 5 gives WN_MORE_DATA and
  // sets the size to 6.
  const Case cases[] = {
      {false, "", 128, WN_NOT_SUPPORTED, 128, "?"},
      {false, "ALICE", 128, WN_NOT_SUPPORTED, 128, "?"},
      {true, "", 128, WN_BAD_USER, 128, "?"},
      {true, "ALICE", 128, WN_SUCCESS, 128, "ALICE"},
      {true, "ALICE", 6, WN_SUCCESS, 6, "ALICE"},
      {true, "ALICE", 5, WN_MORE_DATA, 6, "?"},
  };
  for (const Case& c : cases) {
    Machine m(Network(c.network, c.user));
    // The "?" shows whether the call wrote anything; it must survive every failure.
    char buffer[128] = "?";
    UINT size = c.size;
    EXPECT_EQ(WNetGetUser(buffer, &size), c.result) << c.network << " " << c.user << " " << c.size;
    EXPECT_EQ(size, c.sizeAfter);
    EXPECT_STREQ(buffer, c.text);
  }
  Machine m(Network(true, "ALICE"));
  UINT size = 128;
  EXPECT_EQ(WNetGetUser(nullptr, &size), WN_BAD_POINTER);
  char buffer[8];
  EXPECT_EQ(WNetGetUser(buffer, nullptr), WN_BAD_POINTER);
}

}  // namespace
