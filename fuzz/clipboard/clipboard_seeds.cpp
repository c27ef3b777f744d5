// Seeds of the clipboard target: the blocks the library itself puts on the clipboard for a
// text, a bitmap, a metafile (its picture and its stream) and raw data, and the block its own
// drag protocol hands over with what its drag server answers to each data request.
#include <cstring>
#include <string>

#include "app/clipboard.h"
#include "app/dataformattable.h"
#include "app/dragserver.h"
#include "app/systemwindow.h"
#include "clipboardinput.h"
#include "fuzzhooks.h"
#include "fuzzsession.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace {

using namespace knfuzz;

std::vector<uint8_t> BytesOfBlock(uint16_t h) {
  const auto* p = h ? static_cast<const uint8_t*>(win16::GlobalLock(h)) : nullptr;
  if (!p) return {};
  std::vector<uint8_t> aBytes(p, p + win16::GlobalSize(h));
  win16::GlobalUnlock(h);
  return aBytes;
}

KnFuzzSeed Seed(std::string aName, ClipboardMode nMode, const std::vector<uint8_t>& rBytes) {
  KnFuzzSeed aSeed{std::move(aName), {nMode}};
  aSeed.aBytes.insert(aSeed.aBytes.end(), rBytes.begin(), rBytes.end());
  return aSeed;
}

// What the library put under the format, taken while it holds the clipboard open.
std::vector<uint8_t> Taken(uint16_t nFormat) {
  return BytesOfBlock(win16::GetClipboardData(nFormat));
}

// The METAFILEPICT header and the bits of a copy of its metafile.
std::vector<uint8_t> TakenPicture() {
  const uint16_t h = win16::GetClipboardData(win16::CF_METAFILEPICT);
  const auto* p = h ? static_cast<const win16::METAFILEPICT*>(win16::GlobalLock(h)) : nullptr;
  if (!p) return {};
  const win16::METAFILEPICT aPict = *p;
  win16::GlobalUnlock(h);
  std::vector<uint8_t> aBytes;
  for (const int16_t n : {int16_t(aPict.mm), int16_t(aPict.xExt), int16_t(aPict.yExt)}) {
    aBytes.push_back(static_cast<uint8_t>(n & 0xFF));
    aBytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(n) >> 8));
  }
  const uint16_t hBits = win16::GetMetaFileBits(win16::CopyMetaFile(aPict.hMF, nullptr));
  const std::vector<uint8_t> aBits = BytesOfBlock(hBits);
  if (hBits) win16::GlobalFree(hBits);
  aBytes.insert(aBytes.end(), aBits.begin(), aBits.end());
  return aBytes;
}

GDIMetaFile SeedMetaFile() {
  auto pDevice = MakeDevice();
  GDIMetaFile aMtf;
  aMtf.Record(*pDevice);
  pDevice->DrawRect(Rectangle(2, 2, 30, 20));
  pDevice->DrawLine(Point(0, 0), Point(40, 25));
  pDevice->DrawEllipse(Rectangle(10, 5, 44, 30));
  aMtf.Stop();
  aMtf.SetPrefSize(Size(kDeviceWidth, kDeviceHeight));
  aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
  return aMtf;
}

void ClipboardSeeds(std::vector<KnFuzzSeed>& rSeeds) {
  Clipboard::Clear();
  Clipboard::SetString("A text from the clipboard");
  rSeeds.push_back(Seed("text", kText, Taken(win16::CF_TEXT)));
  Clipboard::Clear();
  Clipboard::SetBitmap(SeedPicture(8, 7, 5));
  rSeeds.push_back(Seed("dib8", kDib, Taken(win16::CF_DIB)));
  Clipboard::Clear();
  Clipboard::SetBitmap(SeedPicture(24, 5, 3));
  rSeeds.push_back(Seed("dib24", kDib, Taken(win16::CF_DIB)));
  Clipboard::Clear();
  Clipboard::SetGDIMetaFile(SeedMetaFile());
  rSeeds.push_back(Seed("picture", kPicture, TakenPicture()));
  rSeeds.push_back(Seed("stream", kStream, Taken(GetKNMetaFileFormat())));
  Clipboard::Clear();
  const char aRtf[] = "{\\rtf1 raw data}";
  Clipboard::SetData(aRtf, sizeof aRtf, FORMAT_RTF);
  rSeeds.push_back(Seed("raw", kRaw, Taken(Clipboard::ToSystemFormat(FORMAT_RTF))));
  Clipboard::Clear();
  Clipboard::Close();
}

// The drag block's description and one answer of the drag server to a data request.
KnFuzzSeed DragSeed(std::string aName, const std::string& rDescription, uint16_t hReply) {
  std::vector<uint8_t> aBytes{static_cast<uint8_t>(rDescription.size())};
  aBytes.insert(aBytes.end(), rDescription.begin(), rDescription.end());
  const std::vector<uint8_t> aReply = BytesOfBlock(hReply);
  if (hReply) win16::GlobalFree(hReply);
  aBytes.insert(aBytes.end(), aReply.begin(), aReply.end());
  return Seed(std::move(aName), kDrag, aBytes);
}

void DragSeeds(std::vector<KnFuzzSeed>& rSeeds) {
  WorkWindow aSource(nullptr, WB_BORDER);
  const win16::HWND hSource = aSource.GetWindowHandle();
  DragServer::Clear();
  DragServer::AddString("dragged text");
  DragServer::AddFileName("C:\\ONE.TXT");
  DragServer::NewItem();
  DragServer::AddBitmap(SeedPicture(4, 6, 4));
  DragServer::NewItem();
  const uint8_t aRaw[] = {1, 2, 3, 4, 5};
  DragServer::AddData(aRaw, sizeof aRaw, 0xC200);
  const std::string aDescription = DragServer::DescribeItems();
  // The answers as the source's window gives them to another instance.
  auto Answer = [hSource](uint16_t nItem, uint32_t nId) {
    return static_cast<uint16_t>(win16::SendMessage(hSource, KN_DRAGDATA, nItem, nId));
  };
  rSeeds.push_back(DragSeed("drag-text", aDescription, Answer(0, FORMAT_STRING)));
  rSeeds.push_back(DragSeed("drag-file", aDescription, Answer(0, FORMAT_FILE)));
  rSeeds.push_back(DragSeed("drag-bitmap", aDescription, Answer(1, FORMAT_BITMAP)));
  rSeeds.push_back(DragSeed("drag-raw", aDescription, Answer(2, 0xC200)));
  DragServer::Clear();
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  Session();
  std::vector<KnFuzzSeed> aSeeds;
  ClipboardSeeds(aSeeds);
  DragSeeds(aSeeds);
  return aSeeds;
}
