// The run-length encoders of the BMP format (BI_RLE8 and BI_RLE4), used when a bitmap is
// written compressed. Each row ends with an end-of-line pair and the picture with an
// end-of-bitmap pair; literal runs shorter than 3 pixels go out as runs of 1, which the
// absolute mode cannot carry.
#pragma once

#include <cstdint>

class DibData;
class Stream;

// Encodes the plain 8-bit (4-bit) rows of the data into the stream at its position and
// answers the number of bytes written.
uint32_t EncodeRle8Rows(Stream& rStream, const DibData& rData);
uint32_t EncodeRle4Rows(Stream& rStream, const DibData& rData);
