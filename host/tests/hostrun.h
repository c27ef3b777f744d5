// Runs the host program as a user would and reads back what it wrote: a fresh folder per
// test, the exit code and the messages of a run, and the pixels of a PNG file.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace hosttest {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string aTemplate = (std::filesystem::temp_directory_path() / "knhost-XXXXXX").string();
    if (char* p = ::mkdtemp(aTemplate.data())) path = p;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

struct RunResult {
  int nExit = -1;  // the exit code, or -1 when the program did not end normally
  std::string aOut;
  std::string aErr;
};

inline std::string ReadText(const std::filesystem::path& rPath) {
  std::ifstream aFile(rPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& rPath, const std::vector<uint8_t>& rBytes) {
  std::ofstream(rPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(rBytes.data()),
             static_cast<std::streamsize>(rBytes.size()));
}

// What a shell command prints (its messages too when it sends them to its output).
inline std::string CommandOutput(const std::string& rCommand) {
  std::string aOutput;
  if (FILE* p = popen(rCommand.c_str(), "r")) {
    char aBuffer[4096];
    size_t n;
    while ((n = fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aOutput.append(aBuffer, n);
    pclose(p);
  }
  return aOutput;
}

// Runs knhost in the folder with the arguments, its output and messages caught in files of
// the folder.
inline RunResult RunHost(const TempFolder& rFolder, const std::vector<std::string>& rArgs) {
  RunResult aResult;
  std::string aProgram = KNHOST_PROGRAM;
  std::vector<std::string> aStore{aProgram};
  aStore.insert(aStore.end(), rArgs.begin(), rArgs.end());
  std::vector<char*> aArgv;
  for (std::string& r : aStore) aArgv.push_back(r.data());
  aArgv.push_back(nullptr);

  const std::string aOutPath = (rFolder.path / "run.out").string();
  const std::string aErrPath = (rFolder.path / "run.err").string();
  posix_spawn_file_actions_t aActions;
  posix_spawn_file_actions_init(&aActions);
  posix_spawn_file_actions_addopen(&aActions, 1, aOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&aActions, 2, aErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addchdir_np(&aActions, rFolder.path.c_str());
  pid_t nPid = 0;
  int nSpawn = posix_spawn(&nPid, aProgram.c_str(), &aActions, nullptr, aArgv.data(), environ);
  posix_spawn_file_actions_destroy(&aActions);
  if (nSpawn != 0) return aResult;
  int nStatus = 0;
  if (waitpid(nPid, &nStatus, 0) == nPid && WIFEXITED(nStatus))
    aResult.nExit = WEXITSTATUS(nStatus);
  aResult.aOut = ReadText(aOutPath);
  aResult.aErr = ReadText(aErrPath);
  return aResult;
}

// A PNG read back as 0xRRGGBB values, row by row; empty when the file is no PNG.
struct Picture {
  uint32_t nWidth = 0;
  uint32_t nHeight = 0;
  std::vector<uint32_t> aPixels;
  uint32_t At(uint32_t x, uint32_t y) const { return aPixels[y * nWidth + x]; }
};

// A pixel of a screenshot that text in the default colours draws: near black, or white.
inline bool IsDark(uint32_t n) {
  return ((n >> 16) & 0xFF) < 0x40 && ((n >> 8) & 0xFF) < 0x40 && (n & 0xFF) < 0x40;
}
inline bool IsWhite(uint32_t n) { return n == 0xFFFFFF; }

inline Picture ReadPng(const std::filesystem::path& rPath) {
  Picture aPicture;
  png_image aImage{};
  aImage.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&aImage, rPath.c_str())) return aPicture;
  aImage.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> aBytes(PNG_IMAGE_SIZE(aImage));
  if (!png_image_finish_read(&aImage, nullptr, aBytes.data(), 0, nullptr)) {
    png_image_free(&aImage);
    return aPicture;
  }
  aPicture.nWidth = aImage.width;
  aPicture.nHeight = aImage.height;
  for (size_t i = 0; i + 2 < aBytes.size(); i += 3)
    aPicture.aPixels.push_back(static_cast<uint32_t>(aBytes[i]) << 16 |
                               static_cast<uint32_t>(aBytes[i + 1]) << 8 | aBytes[i + 2]);
  return aPicture;
}

// A rectangle of a picture as text, one row a string: 'N' the active caption's and frame's navy,
// 'K' black, 'W' white, 'g' the face grey, 'd' the shadow grey, '.' any other colour.
inline std::vector<std::string> PixelMask(const hosttest::Picture& r, uint32_t nLeft, uint32_t nTop,
                                   uint32_t nWidth, uint32_t nHeight) {
  std::vector<std::string> aRows;
  for (uint32_t y = nTop; y < nTop + nHeight; ++y) {
    std::string aRow;
    for (uint32_t x = nLeft; x < nLeft + nWidth; ++x) {
      switch (r.At(x, y)) {
        case 0x000080: aRow += 'N'; break;
        case 0x000000: aRow += 'K'; break;
        case 0xFFFFFF: aRow += 'W'; break;
        case 0xC0C0C0: aRow += 'g'; break;
        case 0x808080: aRow += 'd'; break;
        default: aRow += '.'; break;
      }
    }
    aRows.push_back(aRow);
  }
  return aRows;
}

// The resolution a PNG file says it has, in pixels per metre across and down; 0, 0 without.
inline std::pair<uint32_t, uint32_t> PngDotsPerMetre(const std::filesystem::path& rPath) {
  const std::string aBytes = ReadText(rPath);
  const size_t nAt = aBytes.find("pHYs");
  if (nAt == std::string::npos || nAt + 12 > aBytes.size()) return {0, 0};
  auto Be32 = [&aBytes](size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(aBytes[n + i]);
    return v;
  };
  return {Be32(nAt + 4), Be32(nAt + 8)};
}

// One row of the picture from x0 to x1 as a mask: '#' where the test holds, '.' elsewhere.
template <class Test>
std::string Row(const Picture& r, uint32_t y, uint32_t x0, uint32_t x1, Test fTest) {
  std::string a;
  for (uint32_t x = x0; x < x1; ++x) a += fTest(r.At(x, y)) ? '#' : '.';
  return a;
}

// The runs of '#' of a mask row: in the built-in test font a word in an edit field is one run.
inline int Runs(const std::string& rMask) {
  int n = 0;
  for (size_t i = 0; i < rMask.size(); ++i) n += rMask[i] == '#' && (i == 0 || rMask[i - 1] != '#');
  return n;
}

}  // namespace hosttest
