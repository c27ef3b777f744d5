// FramesetDescriptor and FrameDescriptor: the layout of a window divided into frames. A
// frameset holds its frames in order, stacked from top to bottom (flag 1) or side by side
// (flag 0); each frame has a size of a kind (pixels, a percentage of the set, or a share of
// what the others leave), a further value, the URL it shows, its name, its margins, and
// instead of a URL it may hold a nested frameset.
//
// Stream form (little-endian): the tag "KNFS", the 16-bit version (1), then the outer set: its
// flag (8 bits), the 16-bit count of frames, and per frame the 32-bit size, the 16-bit kind,
// the 16-bit further value, the URL and the name (each a 16-bit length and its characters),
// the 32-bit margin width and height, and a byte telling whether a nested set follows (then
// that set in the same form). Nothing follows the outer set.
//
// The reader takes only a layout it would have written: at most FRAMESET_MAX_DEPTH sets inside
// each other and FRAMESET_MAX_FRAMES frames a set, kinds 0 to 2, sizes from 0 to 32767
// (percentages to 100), margins from 0 to 1000, names without control characters or blanks
// that do not begin with "_" (the targets' own names), URLs without control characters, and
// no byte more or less. Anything else is refused whole: the descriptor stays as it was and
// the stream's error is ERRCODE_IO_WRONGFORMAT, so that the caller's default layout applies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"

class FramesetDescriptor;
class Stream;

constexpr uint16_t FRAMESET_MAX_DEPTH = 8;
constexpr uint16_t FRAMESET_MAX_FRAMES = 16;
constexpr int32_t FRAMESET_MAX_SIZE = 32767;
constexpr int32_t FRAMESET_MAX_MARGIN = 1000;

// The kinds of a frame's size.
constexpr uint16_t FRAME_SIZE_PIXELS = 0;
constexpr uint16_t FRAME_SIZE_PERCENT = 1;
constexpr uint16_t FRAME_SIZE_SHARE = 2;

// The flag of a set whose frames are stacked from top to bottom.
constexpr uint8_t FRAMESET_ROWS = 1;

class FrameDescriptor {
 public:
  FrameDescriptor() = default;
  FrameDescriptor(const FrameDescriptor&) = delete;
  FrameDescriptor& operator=(const FrameDescriptor&) = delete;
  ~FrameDescriptor();

  int32_t nSize = 0;
  uint16_t nSizeKind = FRAME_SIZE_PIXELS;
  uint16_t nValue = 0;
  String aUrl;
  String aName;
  int32_t nMarginWidth = 0;
  int32_t nMarginHeight = 0;

  FramesetDescriptor* GetNested() const { return pNested.get(); }
  void SetNested(std::unique_ptr<FramesetDescriptor> pSet);

  // A copy with its nested set; null when memory runs out.
  std::unique_ptr<FrameDescriptor> Clone() const;
  bool operator==(const FrameDescriptor& r) const;

 private:
  std::unique_ptr<FramesetDescriptor> pNested;
};

class FramesetDescriptor {
 public:
  explicit FramesetDescriptor(uint8_t nNewFlag = FRAMESET_ROWS) : nFlag(nNewFlag) {}
  FramesetDescriptor(const FramesetDescriptor&) = delete;
  FramesetDescriptor& operator=(const FramesetDescriptor&) = delete;
  ~FramesetDescriptor();

  uint8_t nFlag;

  uint16_t GetFrameCount() const { return static_cast<uint16_t>(aFrames.size()); }
  FrameDescriptor* GetFrame(uint16_t nPos) const;
  // Takes the frame at the end; null when there is none or memory runs out.
  FrameDescriptor* Append(std::unique_ptr<FrameDescriptor> pFrame);
  // A new empty frame at the end; null when memory runs out.
  FrameDescriptor* AppendNew();
  void Clear() { aFrames.clear(); }
  // The frame of that name here or in a nested set, letter case ignored; null when none.
  FrameDescriptor* FindFrame(const String& rName) const;
  // How deep sets lie inside each other, this one counted.
  uint16_t GetDepth() const;

  std::unique_ptr<FramesetDescriptor> Clone() const;
  bool operator==(const FramesetDescriptor& r) const;

  [[nodiscard]] bool Store(Stream& rStream) const;
  [[nodiscard]] bool Load(Stream& rStream);

 private:
  std::vector<std::unique_ptr<FrameDescriptor>> aFrames;
};
