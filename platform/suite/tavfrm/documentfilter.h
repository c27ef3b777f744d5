// DocumentFilter: one file format of a document factory: its name ("Plotwell 4.0"), the file
// wildcards it reads ("*.eqf;*.frm"), its flags, the clipboard format that exchanges it (a
// format id of the GUI library's table, 0 for none), its type name, a user text, a number, two
// further texts, the data object with the URL pattern of the URLs it stands for, and the
// function that tells from a medium's bytes whether it is this format.
//
// A detection function answers 0 and puts the filter it found into rpFilter, or a code: 283
// (FILTER_WRONG_FORMAT) when the bytes are not of its format, any other code (an error of the
// medium, -1 for a storage that cannot be had) when it could not tell. It reads the medium
// only, bounded by the file's size, and is asked with the flags a caller needs and those it
// refuses.
//
// A filter can be specialised for a graphic format that a detection found (GetFormatFilter):
// the specialisation is a filter of its own with the fields of this one and the format's name,
// made once per name and kept by this filter.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"

class DocumentFactory;
class DocumentFilter;
class Medium;

constexpr uint32_t FILTER_WRONG_FORMAT = 283;
// The filter reads the format.
constexpr uint16_t FILTER_IMPORT = 0x0001;
constexpr uint16_t FILTER_EXPORT = 0x0002;

using FilterDetectFunc = uint32_t (*)(Medium& rMedium, const DocumentFilter*& rpFilter,
                                      uint16_t nMustFlags, uint16_t nDontFlags);

// The data object of a filter: the pattern of the URLs it stands for (tavfrm/urlpattern.h).
class FilterData {
 public:
  const String& GetUrlPattern() const { return aUrlPattern; }
  void SetUrlPattern(const String& rPattern) { aUrlPattern = rPattern; }

 private:
  String aUrlPattern;
};

struct FilterFields {
  String aName;
  String aWildcard;
  uint16_t nFlags = 0;
  uint32_t nFormatId = 0;
  String aTypeName;
  String aUserText;
  uint16_t nNumber = 0;
  String aText1;
  String aText2;
};

class DocumentFilter {
 public:
  DocumentFilter(DocumentFactory& rNewFactory, const FilterFields& rFields);
  DocumentFilter(const DocumentFilter&) = delete;
  DocumentFilter& operator=(const DocumentFilter&) = delete;
  virtual ~DocumentFilter();

  DocumentFactory& GetFactory() const { return rFactory; }
  const String& GetName() const { return aFields.aName; }
  const String& GetWildcard() const { return aFields.aWildcard; }
  uint16_t GetFlags() const { return aFields.nFlags; }
  uint32_t GetFormatId() const { return aFields.nFormatId; }
  const String& GetTypeName() const { return aFields.aTypeName; }
  const String& GetUserText() const { return aFields.aUserText; }
  uint16_t GetNumber() const { return aFields.nNumber; }
  const String& GetText1() const { return aFields.aText1; }
  const String& GetText2() const { return aFields.aText2; }
  // The filter's number among the factory's variants of a format: its first further text
  // ("0", "1", "2") read as a decimal number, 0 when it holds none.
  uint16_t GetVariant() const;
  // The graphic format a specialisation stands for; empty for a filter of its own.
  const String& GetFormatName() const { return aFormatName; }

  // The data object: kind 0 is the one a filter keeps; null for another kind.
  FilterData* GetData(uint16_t nKind = 0) { return nKind == 0 ? &aData : nullptr; }
  const FilterData& GetFilterData() const { return aData; }

  void SetDetectFunction(FilterDetectFunc pFunc) { pDetect = pFunc; }
  FilterDetectFunc GetDetectFunction() const { return pDetect; }

  // Whether the file name matches one of the wildcards (letter case ignored).
  bool MatchesFileName(const String& rFileName) const;
  // The specialisation for a graphic format's name; null when memory runs out.
  virtual const DocumentFilter* GetFormatFilter(const String& rFormatName) const;

 private:
  DocumentFactory& rFactory;
  FilterFields aFields;
  FilterData aData;
  FilterDetectFunc pDetect = nullptr;
  String aFormatName;
  mutable std::vector<std::unique_ptr<DocumentFilter>> aFormatFilters;
};
