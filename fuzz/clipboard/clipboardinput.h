// The layout of the clipboard target's inputs, shared by its entry and its seed writer: the
// first byte chooses what another program hands over, the rest is the data.
#pragma once

#include <cstdint>

namespace knfuzz {

enum ClipboardMode : uint8_t {
  kText,     // a CF_TEXT block
  kDib,      // a CF_DIB block
  kPicture,  // a METAFILEPICT header (mm, xExt, yExt as 16-bit words), then the metafile's bits
  kStream,   // a block of the library's metafile stream format
  kRaw,      // a block under the library's registered formats and its private format
  kDrag,     // a drop from another instance: the description's length (one byte), the
             // description, then what the source answers to every data request
  kClipboardModes
};

// The bytes of the METAFILEPICT header in an input.
constexpr uint32_t kPictureHeader = 6;

}  // namespace knfuzz
