// The passive controls of a dialog: the static text and the group frame on native classes, and
// the separator line and the centred pictures that the library draws itself.
#pragma once

#include <cstdint>

#include "app/control.h"
#include "foundation/bitmap.h"
#include "foundation/icon.h"
#include "foundation/image.h"

class FixedText : public Control {
 public:
  FixedText(Window* pNewParent, uint16_t nNewStyle);
  FixedText(Window* pNewParent, const ResourceId& rNewResId);
};

class GroupBox : public Control {
 public:
  GroupBox(Window* pNewParent, uint16_t nNewStyle);
  GroupBox(Window* pNewParent, const ResourceId& rNewResId);
};

// A line across the middle of the window, broken by its text when it has one.
class FixedLine : public Control {
 public:
  FixedLine(Window* pNewParent, uint16_t nNewStyle);
  FixedLine(Window* pNewParent, const ResourceId& rNewResId);
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
};

// Resource: a flag word; 0x0001: a bitmap in line. Style bit 0x0040 scales it to the window.
class FixedBitmap : public Control {
 public:
  FixedBitmap(Window* pNewParent, uint16_t nNewStyle);
  FixedBitmap(Window* pNewParent, const ResourceId& rNewResId);
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void SetBitmap(const Bitmap& rNew);
  const Bitmap& GetBitmap() const { return aBitmap; }
  bool IsScaled() const { return bScaled != 0; }

 private:
  Bitmap aBitmap;
  uint8_t bScaled = 0;
};

// Resource: a flag word; 0x0001: an image in line.
class FixedImage : public Control {
 public:
  FixedImage(Window* pNewParent, uint16_t nNewStyle);
  FixedImage(Window* pNewParent, const ResourceId& rNewResId);
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void SetImage(const Image& rNew);
  const Image& GetImage() const { return aImage; }

 private:
  Image aImage;
};

// Resource: a flag word; 0x0001: an icon in line. Without one it shows the standard icon 5.
class FixedIcon : public Control {
 public:
  FixedIcon(Window* pNewParent, uint16_t nNewStyle);
  FixedIcon(Window* pNewParent, const ResourceId& rNewResId);
  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void SetIcon(const Icon& rNew);
  const Icon& GetIcon() const { return aIcon; }

 private:
  Icon aIcon{5};
};
