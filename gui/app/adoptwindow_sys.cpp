// A native window taking another's place: text, rectangle and children.
#include <memory>
#include <new>

#include "app/systemlook.h"
#include "win16.h"

namespace {

// Library-wide: one text at a time goes through it; a nested call takes a block of its own.
constexpr int kTextBufferSize = 4096;
char aTextBuffer[kTextBufferSize];
bool bTextBufferInUse = false;

constexpr int kMaxAdoptedChildren = 256;

void CopyText(uint16_t hNew, uint16_t hOld) {
  const int nSize = win16::GetWindowTextLength(hOld) + 1;
  std::unique_ptr<char[]> pOwn;
  char* pText = nullptr;
  const bool bShared = !bTextBufferInUse && nSize <= kTextBufferSize;
  if (bShared) {
    bTextBufferInUse = true;
    pText = aTextBuffer;
  } else {
    pOwn.reset(new (std::nothrow) char[static_cast<size_t>(nSize)]);
    pText = pOwn.get();
  }
  if (pText) {
    win16::GetWindowText(hOld, pText, static_cast<win16::INT>(nSize));
    win16::SetWindowText(hNew, pText);
  }
  if (bShared) bTextBufferInUse = false;
}

}  // namespace

void AdoptWindow(uint16_t hNew, uint16_t hOld) {
  if (!hNew || !hOld) return;
  CopyText(hNew, hOld);
  win16::RECT aRect;
  win16::GetWindowRect(hOld, &aRect);
  win16::POINT aTopLeft{aRect.left, aRect.top};
  win16::POINT aBottomRight{aRect.right, aRect.bottom};
  if (win16::GetWindowLong(hNew, win16::GWL_STYLE) & static_cast<int32_t>(win16::WS_CHILD)) {
    const uint16_t hParent = win16::GetParent(hNew);
    win16::ScreenToClient(hParent, &aTopLeft);
    win16::ScreenToClient(hParent, &aBottomRight);
  }
  win16::MoveWindow(hNew, aTopLeft.x, aTopLeft.y,
                    static_cast<win16::INT>(aBottomRight.x - aTopLeft.x),
                    static_cast<win16::INT>(aBottomRight.y - aTopLeft.y), win16::TRUE);
  uint16_t aChildren[kMaxAdoptedChildren];
  int nCount = 0;
  for (uint16_t h = win16::GetWindow(hOld, win16::GW_CHILD); h && nCount < kMaxAdoptedChildren;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT))
    if (!win16::GetWindow(h, win16::GW_OWNER)) aChildren[nCount++] = h;
  // From the last to the first, so that each new one goes in front: the z-order stays.
  while (nCount-- > 0) win16::SetParent(aChildren[nCount], hNew);
}
