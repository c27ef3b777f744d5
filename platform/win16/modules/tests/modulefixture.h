// Helpers of the modules' tests: a machine with the modules registered, files in its root, and
// wave files written from their layout.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win16.h"

namespace modtest {

using namespace win16;

// A little-endian wave file: "RIFF", size, "WAVE", then a PCM "fmt " chunk and a "data" chunk
// of `dataBytes` bytes.
inline std::string Le32(DWORD v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}
inline std::string Le16(WORD v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
inline std::string Chunk(const std::string& id, const std::string& body) {
  return id + Le32(static_cast<DWORD>(body.size())) + body + std::string(body.size() % 2, '\0');
}
inline std::string PcmFormat(WORD channels, DWORD rate, WORD bits) {
  WORD align = static_cast<WORD>(channels * (bits / 8));
  return Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}
inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(static_cast<DWORD>(4 + chunks.size())) + "WAVE" + chunks;
}
// 8-bit mono sound at 11025 samples a second (11025 bytes a second) unless told otherwise.
inline std::string Wave(DWORD dataBytes, WORD channels = 1, DWORD rate = 11025, WORD bits = 8) {
  return Riff(Chunk("fmt ", PcmFormat(channels, rate, bits)) +
              Chunk("data", std::string(dataBytes, '\x80')));
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ole2::RegisterModules(machine_);
    mmsystem::RegisterModule(machine_);
    input::SetExhaustedHandler(
        [](const char* where) { ADD_FAILURE() << "the input script ran out in " << where; });
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ModTestWindow";
    RegisterClass(&wc);
  }
  // A visible window of a class that leaves everything to DefWindowProc.
  HWND Window(INT x, INT y, INT cx, INT cy, HWND parent = 0) {
    DWORD style = (parent != 0 ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    return CreateWindow("ModTestWindow", nullptr, style, x, y, cx, cy, parent, 0, 0, nullptr);
  }
  // Writes a file at a DOS path of drive C (folders made as needed).
  void WriteFile(const std::string& dosPath, const std::string& bytes) {
    std::filesystem::path p = machine_.Root() / "c";
    std::string part;
    for (char ch : dosPath.substr(3) + "\\") {
      if (ch == '\\') {
        p /= part;
        part.clear();
      } else {
        part += ch;
      }
    }
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  template <class F>
  F Bind(HINSTANCE module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module, name));
  }
  Machine machine_;
};

}  // namespace modtest
