// The library's resources through the resource manager: the input is a resource library, put
// where the machine finds its modules and opened by a manager as the library opens its own;
// every resource of a kind the library reads is built from it by its class (texts, lists of
// texts, times, dates, international settings, colours, pens, brushes, fonts, map modes,
// bitmaps, icons, images, image lists, pointers) and put to use on a small device. A resource
// that cannot be had is reported to the application, which the host answers by ending the
// task: here the report is kept and reading goes on.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "app/pointer.h"
#include "foundation/bitmap.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/font.h"
#include "foundation/icon.h"
#include "foundation/image.h"
#include "foundation/imagelist.h"
#include "foundation/imagestrip.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "foundation/resourcedate.h"
#include "foundation/resourceinternational.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "foundation/resourcestringarray.h"
#include "foundation/resourcetime.h"
#include "fuzzsession.h"
#include "kutils/allocation.h"
#include "kutils/date.h"
#include "kutils/international.h"
#include "kutils/time.h"
#include "output/virtualdevice.h"
#include "resourcelibrary.h"
#include "win16.h"

namespace {

// The library's name and the file the machine loads for it.
constexpr const char* kLibrary = "FUZZRES.DLL";
constexpr const char* kLibraryFile = "fuzzres.res";

void Build(uint16_t nType, uint16_t nId, ResourceManager& rManager, VirtualDevice& rDevice) {
  const ResourceId aId(nId, &rManager);
  switch (static_cast<WindowType>(nType)) {
    case WindowType::String: rDevice.DrawText(Point(1, 1), ResourceString(aId)); break;
    case WindowType::StringArray: {
      const ResourceStringArray aArray(aId);
      for (uint16_t i = 0; i < aArray.Count() && i < 8; ++i)
        rDevice.DrawText(Point(1, i * 4), aArray.GetString(i));
      (void)aArray.FindValue(aArray.GetValue(0));
      break;
    }
    case WindowType::Time: {
      Time aTime;
      ResourceTime(aId, aTime);
      break;
    }
    case WindowType::Date: {
      Date aDate;
      ResourceDate(aId, aDate);
      break;
    }
    case WindowType::International: {
      International aInternational;
      ResourceInternational(aId, aInternational);
      break;
    }
    case WindowType::Color: rDevice.SetPen(Pen(Color(aId))); break;
    case WindowType::Pen:
      rDevice.SetPen(Pen(aId));
      rDevice.DrawLine(Point(0, 3), Point(40, 20));
      break;
    case WindowType::Brush:
      rDevice.SetFillBrush(Brush(aId));
      rDevice.DrawRect(Rectangle(2, 2, 30, 20));
      break;
    case WindowType::Font:
      rDevice.SetFont(Font(aId));
      rDevice.DrawText(Point(0, 0), String("Fuzz"));
      break;
    case WindowType::MapMode:
      rDevice.SetMapMode(MapMode(aId));
      rDevice.DrawEllipse(Rectangle(0, 0, 20, 10));
      rDevice.SetMapMode(MapMode(MAP_PIXEL));
      break;
    case WindowType::Bitmap: rDevice.DrawBitmap(Point(0, 0), Bitmap(aId)); break;
    case WindowType::Icon: rDevice.DrawIcon(Point(2, 2), Icon(aId)); break;
    case WindowType::Image: ImageList::DrawImage(rDevice, Point(1, 1), Image(aId), 0); break;
    case WindowType::ImageList: {
      const ImageList aList(aId);
      for (uint16_t i = 0; i < aList.GetImageCount() && i < 8; ++i)
        ImageList::DrawImage(rDevice, Point(i * 3, 1), aList.GetImage(aList.GetImageId(i)),
                             IMAGE_DRAW_DISABLED);
      break;
    }
    case WindowType::Pointer: (void)Pointer(aId); break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  const std::vector<win16::ContainerResource> aResources =
      knfuzz::InstallResourceLibrary(pData, nSize, kLibraryFile);
  const knfuzz::KeptReports aReports;
  auto pDevice = knfuzz::MakeDevice();
  ResourceManager aManager(kLibrary);
  for (const win16::ContainerResource& rEntry : aResources) {
    Build(rEntry.type, rEntry.id, aManager, *pDevice);
    // A value resource with bytes or children beyond what its class reads stays open, as a
    // caller asking for that (bit 15 of the id) would find it: close it as that caller would.
    while (aManager.GetDepth() > 0) aManager.PopContext();
    ResourceId aId(rEntry.id, &aManager);
    aId.SetType(static_cast<WindowType>(rEntry.type));
    if (aManager.IsAvailable(aId))
      if (void* pCopy = aManager.CopyResource(aId)) Free(pCopy);
  }
  return 0;
}
