// The render job: reads a picture file (a "KNGDI" metafile stream, a placeable or a plain
// Windows metafile, or a BMP file, told apart by their first bytes), or records the embedded
// sample, draws it onto a virtual device with the real fonts and writes the device's bitmap as
// PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kutils/size.h"
#include "rendercommand.h"

class Picture;
class PictureDevice;

// Reads a file of this computer whole (at most RENDER_MAX_INPUT bytes); false with a message
// for the user when it cannot.
bool ReadPictureFile(const std::filesystem::path& rPath, std::vector<uint8_t>& rBytes,
                     std::string& rMessage);

// The picture of the command: its file, or the sample without one; false with a message.
bool ReadPicture(const std::filesystem::path& rInput, Picture& rPicture, std::string& rMessage);

// Makes the device of that size (each side from 1 to RENDER_MAX_SIDE) and draws the picture
// over it; false with a message.
bool DrawPicture(Picture& rPicture, const Size& rSize, PictureDevice& rDevice,
                 std::string& rMessage);

// False with a message for the user when the file is missing or unreadable, or the picture
// cannot be drawn or written.
bool RunRenderJob(const RenderCommand& rCommand, std::string& rMessage);
