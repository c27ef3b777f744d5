/*
 * Takes connection keys apart and builds them. SourcePart cuts at the first ";" and DataSource and
 * Object search only what is left, so a 0xFF inside a statement cannot be mistaken for the
 * separator.
 */
#include "connectionkey.h"

String Upper(String aText) {
  aText.Upper();
  return aText;
}

namespace connectionkey {

String SourcePart(const String& rKey) {
  const uint16_t n = rKey.Search(';');
  return n == STRING_NOTFOUND ? rKey : rKey.Copy(0, n);
}

String Statement(const String& rKey) {
  const uint16_t n = rKey.Search(';');
  // Further ";" characters stay in the statement, as only the first one divides the key.
  return n == STRING_NOTFOUND ? String() : rKey.Copy(static_cast<uint16_t>(n + 1));
}

String DataSource(const String& rKey) {
  const String aSource = SourcePart(rKey);
  const uint16_t n = aSource.Search(CONNECTION_KEY_SEPARATOR);
  return n == STRING_NOTFOUND ? aSource : aSource.Copy(0, n);
}

String Object(const String& rKey) {
  const String aSource = SourcePart(rKey);
  const uint16_t n = aSource.Search(CONNECTION_KEY_SEPARATOR);
  return n == STRING_NOTFOUND ? String() : aSource.Copy(static_cast<uint16_t>(n + 1));
}

String Make(const String& rDataSource, const String& rObject) {
  String aKey = rDataSource;
  aKey += CONNECTION_KEY_SEPARATOR;
  aKey += rObject;
  return aKey;
}

bool SameSource(const String& rKey, const String& rOther) {
  // Statements are ignored: two keys differing only after ";" count as the same.
  return Upper(SourcePart(rKey)) == Upper(SourcePart(rOther));
}

}  // namespace connectionkey
