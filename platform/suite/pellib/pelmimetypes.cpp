#include "pelmimetypes.h"

#include <string_view>

#include "kutils/tempfile.h"
#include "pelcharset.h"
#include "pelheadervalue.h"

namespace {

struct TypeRow {
  const char* pExtension;
  const char* pMimeType;
};

// Read top down both ways: the first row of an extension gives its type, the first row of a
// type its extension, so a type with several extensions lists its usual one first.
constexpr TypeRow kTypes[] = {
    {"txt", "text/plain"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"rtf", "application/rtf"},
    {"rtf", "text/rtf"},
    // The suite's own documents: the word processor, the spreadsheet, the presentation, the
    // formula editor, the chart and the image editor, and its stored messages.
    {"pmw", "application/x-quillet"},
    {"pmc", "application/x-ledgra"},
    {"pmd", "application/x-vistrel"},
    {"eqf", "application/x-equorn"},
    {"pms", "application/x-plotwell"},
    {"tvs", "application/x-rastova"},
    {"ltm", "application/x-pmmail"},
    {"ltm", "x-pmmail"},
    {"eml", "message/rfc822"},
    {"bmp", "image/x-MS-bmp"},
    {"bmp", "image/bmp"},
    {"gif", "image/gif"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/pjpeg"},
    {"png", "image/png"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"wmf", "image/x-wmf"},
    {"pcx", "image/x-pcx"},
    {"xml", "text/xml"},
    {"css", "text/css"},
    {"csv", "text/csv"},
    {"vcf", "text/x-vcard"},
    {"zip", "application/zip"},
    {"zip", "application/x-zip-compressed"},
    {"gz", "application/gzip"},
    {"tar", "application/x-tar"},
    {"exe", "application/x-msdos-program"},
    {"com", "application/x-msdos-program"},
    {"pdf", "application/pdf"},
    {"ps", "application/postscript"},
    {"doc", "application/msword"},
    {"xls", "application/vnd.ms-excel"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"wav", "audio/x-wav"},
    {"mid", "audio/midi"},
    {"mp3", "audio/mpeg"},
    {"avi", "video/x-msvideo"},
    {"mpg", "video/mpeg"},
};

}  // namespace

String MimeTypeForExtension(const String& rExtension) {
  std::string_view a = pel::Trim(pel::View(rExtension));
  if (!a.empty() && a.front() == '.') a.remove_prefix(1);
  for (const TypeRow& r : kTypes)
    if (pel::EqualsNoCase(a, r.pExtension)) return r.pMimeType;
  return "application/octet-stream";
}

String ExtensionForMimeType(const String& rMimeType) {
  std::string_view a = pel::View(rMimeType);
  a = pel::Trim(a.substr(0, a.find(';')));
  for (const TypeRow& r : kTypes)
    if (pel::EqualsNoCase(a, r.pMimeType)) return r.pExtension;
  return "tmp";
}

String UniqueName(const String& rPattern) { return CreateTempFile(rPattern); }
