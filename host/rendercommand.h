// The command line of the render job: knhost render [FILE] [-o OUT.png] [--size W,H].
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Pictures larger than this on either side are refused: the device bitmap of a 16-bit
// system is far smaller, and a bad file must not make the host allocate gigabytes.
constexpr int RENDER_MAX_SIDE = 8192;
// Files larger than this are not read: the host holds the whole file in memory.
constexpr uint32_t RENDER_MAX_INPUT = 256u << 20;

// FILE and OUT.png are paths of the host, not of the machine: the host reads FILE itself and
// writes OUT.png itself.
struct RenderCommand {
  // Empty: the embedded sample.
  std::filesystem::path aInput;
  std::filesystem::path aOutput = "sample.png";
  // 0 x 0: the picture's preferred size.
  int nWidth = 0;
  int nHeight = 0;
};

// Reads the arguments after "render"; false with a message for the user when they are not
// understood.
bool ParseRenderCommand(int nArgs, const char* const* ppArgs, RenderCommand& rCommand,
                        std::string& rMessage);
