// The embedded sample: a metafile that the host records at start from drawing calls, one
// panel per kind of drawing, so that one picture shows every recorded action at work.
#pragma once

class GDIMetaFile;

// Preferred size of the sample, in pixels.
constexpr int SAMPLE_WIDTH = 800;
constexpr int SAMPLE_HEIGHT = 600;

// Records the sample into the metafile, which is cleared first; false when no device could be
// had to record on.
bool RecordSampleMetaFile(GDIMetaFile& rMetaFile);
