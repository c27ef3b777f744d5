/*
 * A blank picture saved as PNG inside a started host session must read back at its size and wholly
 * white.
 */
#include <gtest/gtest.h>

#include "hostrun.h"
#include "hostsession.h"
#include "picturedevice.h"
#include "win16.h"

namespace {

TEST(PictureDevice, IsWhiteAtItsSizeAndSavesAsPng) {
  hosttest::TempFolder aFolder;
  HostSession aSession{win16::MachineConfig{}};
  ASSERT_TRUE(aSession.Start());
  std::string aMessage;
  {
    // The device is destroyed at the inner block's end, while the session still exists.
    PictureDevice aPicture;
    ASSERT_TRUE(aPicture.Prepare(Size(3, 2), aMessage)) << aMessage;
    ASSERT_TRUE(aPicture.Save(aFolder.path / "white.png", aMessage)) << aMessage;
    // Save makes no missing folders: it returns false and names the file in the message.
    EXPECT_FALSE(aPicture.Save(aFolder.path / "no" / "such" / "folder.png", aMessage));
    EXPECT_NE(aMessage.find("folder.png"), std::string::npos);
  }
  auto aRead = hosttest::ReadPng(aFolder.path / "white.png");
  ASSERT_EQ(aRead.nWidth, 3u);
  ASSERT_EQ(aRead.nHeight, 2u);
  for (uint32_t nPixel : aRead.aPixels) EXPECT_EQ(nPixel, 0xFFFFFFu);
}

}  // namespace
