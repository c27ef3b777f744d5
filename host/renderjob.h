// The render job: reads a picture file (a "KNGDI" metafile stream, a placeable Windows
// metafile or a BMP file, told apart by their first bytes), or records the embedded sample, draws it onto a virtual device with
// the real fonts and writes the device's bitmap as PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rendercommand.h"

enum class PictureKind { Unknown, MetaFile, Bitmap };

// Reads a file of this computer whole (at most RENDER_MAX_INPUT bytes); false with a message
// for the user when it cannot.
bool ReadPictureFile(const std::filesystem::path& rPath, std::vector<uint8_t>& rBytes,
                     std::string& rMessage);

// What the first bytes of a file say it holds.
PictureKind ClassifyPicture(const uint8_t* pBytes, size_t nCount);

// False with a message for the user when the file is missing or unreadable, or the picture
// cannot be drawn or written.
bool RunRenderJob(const RenderCommand& rCommand, std::string& rMessage);
