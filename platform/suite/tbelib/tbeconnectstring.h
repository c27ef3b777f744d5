// TbeConnectString: reads a data source's connection string, pairs of key, "=" and value
// between item separators ("typ=TXT;dsn=C:\DATA;hdr;del=59"). A key alone is a flag that is
// set. A value in braces is read without them and may hold the separators ("}}" stands for
// one "}"); ComposeValue writes a value so that it reads back as it was.
//
// Nothing here keeps or reports the text it was given: a password in it goes nowhere else.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

// Keys are compared without regard to letter case.
constexpr uint16_t TBE_CONNECT_IGNORECASE = 1;

class TbeConnectString {
 public:
  TbeConnectString(const String& rText, char cItemSep = ';', char cPairSep = '=',
                   uint16_t nFlags = TBE_CONNECT_IGNORECASE);

  // False when the memory for a text of it could not be had: what it answers is then not the
  // text's, and the text is to be read again.
  bool IsComplete() const { return bComplete; }

  // The value of the first pair with the key, without blanks around it; empty when absent.
  String GetValue(const String& rKey) const;
  bool HasKey(const String& rKey) const;
  // A key alone, 1, yes, true or on give true; 0, no, false or off give false; anything else
  // (and an absent key) gives the default.
  bool GetBool(const String& rKey, bool bDefault = false) const;
  // A decimal number (sign, digits, nothing else); anything else gives the default.
  int32_t GetNumber(const String& rKey, int32_t nDefault = 0) const;
  // The items whose keys are not among the item-separated keys of the list, as written,
  // joined by the item separator (none after the last).
  String GetRemainder(const String& rKnownKeys) const;

  // The value as it must be written after "=": in braces when it holds a separator, a brace
  // or blanks at either end; as it stands otherwise.
  static String ComposeValue(const String& rValue, char cItemSep = ';', char cPairSep = '=');

  struct Item {
    String aKey;
    String aValue;
    String aRaw;  // the item as written, blanks at its ends taken off
    bool bFlag;   // a key without "="
  };
  // The items with a key, in the order written.
  const std::vector<Item>& GetItems() const { return aItems; }
  // The words that say yes and no in a value, letter case aside.
  static constexpr const char* kYes[] = {"1", "yes", "true", "on"};
  static constexpr const char* kNo[] = {"0", "no", "false", "off"};

 private:
  const Item* Find(const String& rKey) const;
  bool SameKey(const String& rA, const String& rB) const;

  std::vector<Item> aItems;
  char cItemSep;
  uint16_t nFlags;
  bool bComplete = true;
};
