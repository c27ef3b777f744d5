/*
 * Takes the text as the first field after the header.
 */
#include "foundation/resourcestring.h"

#include "foundation/resourcevaluereader.h"

ResourceString::ResourceString(const ResourceId& rId) {
  ResourceValueReader aReader(rId, WindowType::String);
  aReader.ReadString(*this);
}
