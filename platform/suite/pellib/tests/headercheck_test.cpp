// Every header value written is checked: control characters are refused in address, id and
// parameter headers and become blanks in unstructured texts; address lists are RFC 5322
// mailboxes; the envelope is their bare addresses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "kutils/clock.h"
#include "kutils/memorystream.h"
#include "peladdress.h"
#include "pelmessage.h"
#include "peltest.h"

namespace {

// A message that Write accepts as it stands, so a test that spoils one field knows what caused the
// refusal.
std::unique_ptr<PelMessage> Simple() {
  auto p = std::make_unique<PelMessage>();
  p->SetField(PEL_FROM, "Me <me@example.com>");
  p->SetField(PEL_TO, "you@example.org");
  p->SetField(PEL_SUBJECT, "Hello");
  p->SetField(PEL_CONTENT_TYPE, "text/plain");
  return p;
}

// Adds one part, which the tests reach as GetPart(0). Its disposition has no type, just a file
// name.
std::unique_ptr<PelMessage> WithAttachment() {
  auto p = Simple();
  EXPECT_TRUE(p->SetMultipart(MULTIPART_MIXED));
  auto a = std::make_unique<PelMessage>();
  a->SetField(PEL_CONTENT_TYPE, "application/octet-stream");
  a->SetField(PEL_CONTENT_DISPOSITION, "filename=\"a.bin\"");
  EXPECT_TRUE(p->AddPart(std::move(a)));
  return p;
}

// 1 + 1000 + 13 = 1014 characters without a blank to fold at. The string has to outlive the view
// below and stand before the table that copies that view.
const std::string kLongIdText = "<" + std::string(1000, 'a') + "@example.com>";
const std::string_view kLongId = kLongIdText;

struct InjectionCase {
  const char* pName;
  bool bOnPart;  // the field of the attachment rather than of the message
  PelField eField;
  std::string_view aValue;
  PelStatus eStatus;
};

// Each row spoils one field of an otherwise good message; the TAB row is the one that must pass,
// as a tab is ordinary white space in an address header.
const InjectionCase kInjections[] = {
    {"CR LF in To", false, PEL_TO, "you@example.org\r\nBcc: evil@example.net",
     PelStatus::BadHeader},
    {"LF in Cc", false, PEL_CC, "a@example.org,\nb@example.org", PelStatus::BadHeader},
    {"NUL in Reply-To", false, PEL_REPLY_TO, std::string_view("a@b.c\0x", 7), PelStatus::BadHeader},
    {"CR LF in the file name", true, PEL_CONTENT_DISPOSITION, "filename=\"a.txt\r\nX-Evil: 1\"",
     PelStatus::BadHeader},
    {"CR LF in the Content-ID", true, PEL_CONTENT_ID, "<a@b>\r\nX-Evil: 1", PelStatus::BadHeader},
    {"CR in the Content-Type", true, PEL_CONTENT_TYPE, "text/plain; name=\"x\rX-Evil: 1\"",
     PelStatus::BadHeader},
    {"LF in the Message-ID", false, PEL_MESSAGE_ID, "a@b\nX-Evil: 1", PelStatus::BadHeader},
    {"ESC in References", false, PEL_REFERENCES, "<a@b> \x1B[2J", PelStatus::BadHeader},
    {"TAB in To", false, PEL_TO, "Me\t<me@example.com>", PelStatus::Ok},
    // What cannot be folded must fit a line of 998 characters.
    {"a Content-ID of 1,000 characters", true, PEL_CONTENT_ID, kLongId, PelStatus::BadHeader},
    {"a parameter name that is no token", true, PEL_CONTENT_TYPE, "text/plain; b\xFC d=\"x\"",
     PelStatus::BadHeader},
    {"a parameter name of 41 characters", true, PEL_CONTENT_DISPOSITION,
     "attachment; fffffffffffffffffffffffffffffffffffffffff=\"\xFC\"", PelStatus::BadHeader},
};

TEST(HeaderChecks, ControlCharactersAreRefusedInStructuredHeaders) {
  for (const InjectionCase& r : kInjections) {
    SCOPED_TRACE(r.pName);
    auto p = WithAttachment();
    // The whole message is written in either case, so a bad field on the part has to stop the
    // write of its parent and be named by it.
    PelMessage& rTarget = r.bOnPart ? *p->GetPart(0) : *p;
    // The length is passed along because a C string would end at the NUL; the longest value, 1014,
    // fits 16 bits.
    rTarget.SetField(r.eField, String(r.aValue.data(), static_cast<uint16_t>(r.aValue.size())));
    std::string aBytes;
    // Starts with a value that no row expects, so a field left unnamed is noticed.
    PelField eBad = PEL_FIELD_COUNT;
    EXPECT_EQ(p->Write(aBytes, {}, &eBad), r.eStatus);
    if (r.eStatus != PelStatus::Ok) {
      EXPECT_EQ(eBad, r.eField);
      EXPECT_TRUE(aBytes.empty()) << "nothing is written";
    }
    EXPECT_EQ(aBytes.find("X-Evil"), std::string::npos);
    EXPECT_EQ(aBytes.find("\r\nBcc:"), std::string::npos);
  }
}

// In the subject a line break becomes blanks: Python finds the subject whole and no Bcc.
TEST(HeaderChecks, ControlCharactersBecomeBlanksInTheSubject) {
  auto p = Simple();
  // CR and LF become one blank each, which is why the expected subject has two blanks after "Hi".
  p->SetField(PEL_SUBJECT, "Hi\r\nBcc: evil@example.net");
  p->SetField(PEL_ORGANIZATION, "Acme\nX-Evil: 1");
  std::string aBytes;
  ASSERT_EQ(p->Write(aBytes), PelStatus::Ok);
  peltest::TempFolder aFolder;
  peltest::WriteFile(aFolder / "m.eml", aBytes);
  // A separate parser reads the file, so the test does not depend on the library reading its own
  // output.
  const peltest::Run aRun = peltest::RunScript("email_tree.py", {(aFolder / "m.eml").string()});
  // Just the first output line is compared: the message's subject, sender and recipient.
  EXPECT_EQ(aRun.aOutput.substr(0, aRun.aOutput.find('\n')),
            "message|Hi  Bcc: evil@example.net|Me<me@example.com>|<you@example.org>");
  // The words "Bcc:" remain inside the subject; what must not appear is a line that begins with
  // them.
  EXPECT_EQ(aBytes.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(aBytes.find("\r\nX-Evil"), std::string::npos);
}

// Beyond the 254 characters of an SMTP path.
const std::string kLongAddress = std::string(64, 'l') + "@" + std::string(190, 'd') + ".org";

// One text for the parser, with the status and the mailboxes it must give.
struct AddressCase {
  const char* pText;
  PelStatus eStatus;
  // Refused rows expect an empty text: a list that fails leaves no mailboxes, not even the good
  // ones before the bad entry.
  const char* pParsed;  // name<addr>; ... as parsed
};

// Empty entries between commas are skipped, and an empty list is Ok here, as a lack of recipients
// is the envelope's concern. The last address has 64 + 1 + 190 + 4 = 259 characters. The row keeps
// a pointer into kLongAddress, which therefore has to be defined first.
const AddressCase kAddresses[] = {
    {"a@example.org", PelStatus::Ok, "<a@example.org>"},
    {"Anna <a@example.org>, b@example.net", PelStatus::Ok, "Anna<a@example.org>;<b@example.net>"},
    {"\"Doe, John\" <j@example.com>", PelStatus::Ok, "Doe, John<j@example.com>"},
    {"j@example.com (John Doe)", PelStatus::Ok, "John Doe<j@example.com>"},
    {"\"odd local\"@example.com", PelStatus::Ok, "<\"odd local\"@example.com>"},
    {"J\xF6rg <j@[192.0.2.1]>", PelStatus::Ok, "J\xF6rg<j@[192.0.2.1]>"},
    {"a@example.org,, ,b@example.org", PelStatus::Ok, "<a@example.org>;<b@example.org>"},
    {"", PelStatus::Ok, ""},
    {"not an address", PelStatus::BadAddress, ""},
    {"Friends: a@example.org, b@example.org;", PelStatus::BadAddress, ""},
    {"<@route.example:a@example.org>", PelStatus::BadAddress, ""},
    {"Anna <>", PelStatus::BadAddress, ""},
    {"a@example.org b@example.org", PelStatus::BadAddress, ""},
    {"a@@example.org", PelStatus::BadAddress, ""},
    {"a.@example.org", PelStatus::BadAddress, ""},
    {"j\xF6rg@example.com", PelStatus::BadAddress, ""},
    {"Anna <a@example.org", PelStatus::BadAddress, ""},
    {"\"unterminated <a@example.org>", PelStatus::BadAddress, ""},
    {"a@example.org\r\n", PelStatus::BadHeader, ""},
    {kLongAddress.c_str(), PelStatus::BadAddress, ""},
};

TEST(HeaderChecks, AddressListsAreMailboxes) {
  for (const AddressCase& r : kAddresses) {
    SCOPED_TRACE(r.pText);
    std::vector<pel::Mailbox> aBoxes;
    EXPECT_EQ(pel::ParseMailboxList(r.pText, aBoxes), r.eStatus);
    std::string aParsed;
    for (const pel::Mailbox& rBox : aBoxes)
      aParsed += (aParsed.empty() ? "" : ";") + rBox.aName + "<" + rBox.aAddress + ">";
    EXPECT_EQ(aParsed, r.pParsed);
  }
}

// A To entry that is not a mailbox fails the write and names the field.
TEST(HeaderChecks, AnEntryThatIsNoMailboxFailsTheWrite) {
  auto p = Simple();
  // The first entry is good, so the refusal shows that the entries after it are checked too.
  p->SetField(PEL_TO, "you@example.org, somebody");
  std::string aBytes;
  PelField eBad = PEL_FIELD_COUNT;
  EXPECT_EQ(p->Write(aBytes, {}, &eBad), PelStatus::BadAddress);
  EXPECT_EQ(eBad, PEL_TO);
}

TEST(HeaderChecks, TheEnvelopeIsTheParsedAddrSpecs) {
  auto p = Simple();
  // The address itself is good; a CR inside the quoted name is enough to refuse the envelope.
  p->SetField(PEL_TO, "\"Evil\r\" <x@example.org>");
  std::string aSender;
  std::vector<std::string> aTo;
  EXPECT_EQ(p->GetEnvelope(aSender, aTo), PelStatus::BadHeader);
  // The name "b@c" looks like an address but must not become a recipient.
  p->SetField(PEL_TO, "Anna <a@example.org>, \"b@c\" <b@example.org>");
  p->SetField(PEL_CC, "a@example.org");
  p->SetField(PEL_BCC, "hidden@example.net");
  ASSERT_EQ(p->GetEnvelope(aSender, aTo), PelStatus::Ok);
  EXPECT_EQ(aSender, "me@example.com");
  EXPECT_EQ(aTo,
            (std::vector<std::string>{"a@example.org", "b@example.org", "hidden@example.net"}));
  // Blind copies stay off the header of a transfer.
  std::string aBytes;
  PelWriteOptions aOptions;
  aOptions.bOmitBcc = true;
  ASSERT_EQ(p->Write(aBytes, aOptions), PelStatus::Ok);
  EXPECT_EQ(aBytes.find("hidden"), std::string::npos);
  // The sender is still there, so the refusal comes from the three empty lists alone.
  p->SetField(PEL_TO, "");
  p->SetField(PEL_CC, "");
  p->SetField(PEL_BCC, "");
  EXPECT_EQ(p->GetEnvelope(aSender, aTo), PelStatus::NoRecipient);
}

// The name of an attachment is written with its disposition type, quoted or RFC 2231-encoded.
TEST(HeaderChecks, DispositionsGetTheirType) {
  // The rows cover a missing type, which becomes attachment; a given type, which is kept; a quote
  // inside the name, which gets a backslash; and a name beyond ASCII, whose byte FC becomes %FC.
  // Quotes go where the name does not need them, as in pic.png.
  struct Row {
    const char* pGiven;
    const char* pWire;
  } const kRows[] = {
      {"filename=\"a b.txt\"", "Content-Disposition: attachment; filename=\"a b.txt\""},
      {"inline;filename=\"pic.png\"", "Content-Disposition: inline; filename=pic.png"},
      {"filename=\"a;b\"c.txt\"", "Content-Disposition: attachment; filename=\"a;b\\\"c.txt\""},
      {"filename=\"\xFC.txt\"", "Content-Disposition: attachment; filename*=iso-8859-1''%FC.txt"},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.pGiven);
    auto p = WithAttachment();
    p->GetPart(0)->SetField(PEL_CONTENT_DISPOSITION, r.pGiven);
    std::string aBytes;
    ASSERT_EQ(p->Write(aBytes), PelStatus::Ok);
    // The line end belongs to the search text, so nothing may follow the expected value and the
    // line may not be folded.
    EXPECT_NE(aBytes.find(std::string(r.pWire) + "\r\n"), std::string::npos) << aBytes;
  }
}

// Date, Message-ID and boundaries come from the clock and a counter.
TEST(HeaderChecks, DateAndIdsComeFromTheClock) {
  // A fixed time makes the date and the generated identifiers predictable.
  SetClockSource([] { return ClockReading{2024, 3, 5, 10, 20, 30, 0}; });
  // The attachment makes the message a multipart; without it there would be no boundary to look
  // at.
  auto p = WithAttachment();
  std::string aBytes;
  ASSERT_EQ(p->Write(aBytes), PelStatus::Ok);
  SetClockSource(nullptr);
  // Searching backwards from position 0 matches just at the start, so Date has to be the very
  // first header.
  EXPECT_EQ(aBytes.rfind("Date: Tue, 05 Mar 2024 10:20:30 -0000\r\n", 0), 0u);
  // The text stops at the dot because what follows differs from one write to the next.
  EXPECT_NE(aBytes.find("\r\nMessage-Id: <20240305102030."), std::string::npos);
  EXPECT_NE(aBytes.find("@example.com>\r\n"), std::string::npos);
  // The boundary has the same time stamp as the Message-ID, after the prefix "=_Pel_".
  EXPECT_NE(aBytes.find("boundary=\"=_Pel_20240305102030."), std::string::npos);
  std::string aAgain;
  ASSERT_EQ(p->Write(aAgain), PelStatus::Ok);
  EXPECT_NE(aBytes, aAgain) << "the counter makes each one new";
}

}  // namespace

namespace {

// How a part goes on the wire: 1252 text that uses 0x80 to 0x9F is labelled windows-1252
// whatever it was called; 8-bit text and lines over 998 characters go quoted-printable; every
// other part base64; a type without its media type gets "application/".
TEST(HeaderChecks, LabelsAndEncodings) {
  // Neighbouring rows show where a choice turns: 998 characters stay 7bit and 999 do not; byte 80
  // changes the label and FC does not. Eight-bit text without a charset gets one, ASCII text does
  // not. The "=_Pel_" row needs quoted-printable because that writes '=' as "=3D", so the body can
  // no longer look like a boundary.
  struct Row {
    const char* pType;
    std::string aBody;
    const char* pWireType;
    const char* pEncoding;
  } const kRows[] = {
      {"text/plain; charset=ISO-8859-1", "10 \x80\r\n", "text/plain; charset=windows-1252",
       "quoted-printable"},
      {"text/plain; charset=ISO-8859-1", "gr\xFC\xDF\r\n", "text/plain; charset=ISO-8859-1",
       "quoted-printable"},
      {"text/html", "caf\xE9", "text/html; charset=ISO-8859-1", "quoted-printable"},
      {"text/plain; charset=ISO-8859-1", "plain\r\n", "text/plain; charset=ISO-8859-1", "7bit"},
      {"text/plain", std::string(999, 'x'), "text/plain", "quoted-printable"},
      {"text/plain", std::string(998, 'x'), "text/plain", "7bit"},
      {"text/plain", "a line =_Pel_ like a boundary", "text/plain", "quoted-printable"},
      {"text/plain; charset=utf-8", "\xE9", "text/plain; charset=ISO-8859-1", "quoted-printable"},
      {"image/png", "\x89PNG", "image/png", "base64"},
      {"x-pmmail", "mail", "application/x-pmmail", "base64"},
      {"", "no type", "text/plain", "7bit"},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.pWireType);
    auto p = std::make_unique<PelMessage>();
    // There is no recipient at all: Write accepts that, while GetEnvelope answers NoRecipient.
    p->SetField(PEL_FROM, "me@example.com");
    p->SetField(PEL_CONTENT_TYPE, r.pType);
    auto pBody = std::make_unique<MemoryStream>();
    // The stream is handed over without a seek back; the 999-character row comes out right just
    // when the body is read from its start.
    pBody->Write(r.aBody.data(), static_cast<uint32_t>(r.aBody.size()));
    p->SetBodyStream(std::move(pBody));
    std::string aBytes;
    ASSERT_EQ(p->Write(aBytes), PelStatus::Ok);
    // With a line end on both sides, "text/plain" does not match a line to which a charset was
    // added.
    EXPECT_NE(aBytes.find("\r\nContent-Type: " + std::string(r.pWireType) + "\r\n"),
              std::string::npos)
        << aBytes.substr(0, 600);
    // A failure prints just the first 600 characters, as some bodies are long.
    EXPECT_NE(aBytes.find("\r\nContent-Transfer-Encoding: " + std::string(r.pEncoding) + "\r\n"),
              std::string::npos)
        << aBytes.substr(0, 600);
  }
}

}  // namespace
