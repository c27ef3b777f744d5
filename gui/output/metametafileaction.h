// A nested metafile: recorded when a metafile that stands for a native Windows metafile is
// played onto a recorded device. It owns a copy of the metafile (sharing its actions). It
// has no record of its own: the stream writer writes the nested records in its place.
#pragma once

#include <memory>

#include "kutils/point.h"
#include "kutils/size.h"
#include "output/gdimetafile.h"
#include "output/metaactiontype.h"

class MetaMetaFileAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_METAFILE_ACTION;
  explicit MetaMetaFileAction(const GDIMetaFile& rMtf);
  MetaMetaFileAction(const GDIMetaFile& rMtf, const Point& rPos, const Size& rSize);
  // A new copy of the nested metafile, which shares the nested actions.
  MetaMetaFileAction(const MetaMetaFileAction& r);
  ~MetaMetaFileAction() override;
  // A copy, or null when its memory cannot be had.
  static MetaMetaFileAction* Clone(const MetaMetaFileAction& r);
  // Scaled into its rectangle when the size has a width and a height, else as recorded.
  void Execute(OutputDevice& rDevice) override;
  // The nested actions stay as they are: the position and size place them.
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  std::unique_ptr<GDIMetaFile> pMtf;
  Point aPoint;
  Size aSize;
};
