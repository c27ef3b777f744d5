/*
 * Gives the tests temporary folders and files, runs Python scripts to completion or as a server,
 * and turns messages into text that can be compared. The library's own message and GMime's are
 * walked by separate functions that write the same line format, so a change to one walk needs the
 * same change in the other. Text parts are digested as Windows 1252 with their line ends evened
 * out, other parts as raw bytes, which makes the digests independent of how a part was encoded for
 * sending.
 */
#include "peltest.h"

#include <gmime/gmime.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "peladdress.h"
#include "pelcharset.h"
#include "pelheadervalue.h"
#include "pelmessage.h"
#include "pelmimewriter.h"

namespace peltest {

TempFolder::TempFolder() {
  std::string aTemplate = (std::filesystem::temp_directory_path() / "peltestXXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer. On failure
  // aPath stays empty, and the destructor then removes nothing.
  char* p = mkdtemp(aTemplate.data());
  if (p != nullptr) aPath = p;
}

TempFolder::~TempFolder() {
  std::error_code e;
  // The error code overload keeps a file that cannot be removed from throwing out of the
  // destructor.
  if (!aPath.empty()) std::filesystem::remove_all(aPath, e);
}

void WriteFile(const std::filesystem::path& rPath, const std::string& rBytes) {
  // The unnamed stream is closed at the end of the statement, so the bytes are in the file before
  // a script is started on it. Binary mode keeps CR LF as given.
  std::ofstream(rPath, std::ios::binary) << rBytes;
}

std::string ReadFile(const std::filesystem::path& rPath) {
  std::ifstream aIn(rPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(aIn)), std::istreambuf_iterator<char>());
}

namespace {

// A script of the library's tests by its name, any other by its full path.
std::string ScriptPath(const std::string& rScript) {
  // "email_tree.py" gets the test script folder in front; "/tmp/a.py" stays as it is.
  return !rScript.empty() && rScript[0] == '/' ? rScript : PEL_TEST_SCRIPTS "/" + rScript;
}

}  // namespace

Run RunScript(const std::string& rScript, const std::vector<std::string>& rArgs) {
  // -B stops Python from leaving bytecode files behind, and -W ignore keeps warnings out of the
  // output. That matters because error output is merged in below and tests compare the whole text.
  std::string aCommand = "/usr/bin/python3 -B -W ignore '" + ScriptPath(rScript) + "'";
  for (const std::string& r : rArgs) aCommand += " '" + r + "'";
  aCommand += " 2>&1";
  Run aRun;
  FILE* p = popen(aCommand.c_str(), "r");
  if (p == nullptr) return aRun;
  char aBuffer[4096];
  size_t n;
  while ((n = fread(aBuffer, 1, sizeof aBuffer, p)) > 0) aRun.aOutput.append(aBuffer, n);
  const int nStatus = pclose(p);
  // The exit code if the shell ended normally, otherwise -1.
  aRun.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  return aRun;
}

// Starts the script with pipes as its input and output and waits for the port on its first line.
// The script has to flush that line, or the constructor goes on waiting. If a step fails, nPort
// keeps its initial value.
ServerProcess::ServerProcess(const std::string& rScript, const std::vector<std::string>& rArgs) {
  int aIn[2];
  int aOut[2];
  if (pipe(aIn) != 0) return;
  if (pipe(aOut) != 0) {
    // Nothing else holds the first pipe yet, so it has to be closed here.
    close(aIn[0]);
    close(aIn[1]);
    return;
  }
  const std::string aPath = ScriptPath(rScript);
  std::vector<std::string> aArgv = {"/usr/bin/python3", "-B", "-W", "ignore", aPath};
  aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
  std::vector<char*> aPointers;
  // The pointers lead into the strings of aArgv, so that list must be complete first: growing it
  // could move them. execv needs the null entry at the end.
  for (std::string& r : aArgv) aPointers.push_back(r.data());
  aPointers.push_back(nullptr);
  nPid = fork();
  // A failed fork returns -1 and goes on as the parent: the read below then finds the end at once,
  // and the destructor has no process to wait for.
  if (nPid == 0) {
    dup2(aIn[0], 0);
    dup2(aOut[1], 1);
    // If the child kept this end, its own input would stay open and it could not see the parent
    // close it.
    close(aIn[1]);
    close(aOut[0]);
    execv(aPointers[0], aPointers.data());
    // Reached if execv fails. _exit skips the exit handlers and the buffered output copied from
    // the test process.
    _exit(127);
  }
  close(aIn[0]);
  // With this end still open here, a script that dies before printing would leave the read below
  // waiting forever.
  close(aOut[1]);
  nInput = aIn[1];
  // The first line is the port.
  std::string aLine;
  char c = 0;
  while (read(aOut[0], &c, 1) == 1 && c != '\n') aLine += c;
  // The script has no reader for its output after the first line, so anything printed later fails
  // on a broken pipe.
  close(aOut[0]);
  // Text that is no number gives 0, which the range check turns away along with values from 65536
  // up.
  const int n = std::atoi(aLine.c_str());
  if (n > 0 && n < 65536) nPort = static_cast<uint16_t>(n);
}

ServerProcess::~ServerProcess() {
  // Closing the input comes first because it is the script's signal to end. Waiting first would
  // hang on a script that runs until its input ends.
  if (nInput >= 0) close(nInput);
  if (nPid > 0) waitpid(nPid, nullptr, 0);
}

std::string Sha1(const std::string& rBytes) {
  gchar* p = g_compute_checksum_for_data(
      G_CHECKSUM_SHA1, reinterpret_cast<const guchar*>(rBytes.data()), rBytes.size());
  std::string a(p);
  g_free(p);
  return a;
}

namespace {

// Drops a CR before an LF and all LFs at the end: "a\r\nb\r\n" and "a\nb" give the same digest. A
// lone CR stays.
std::string TextDigest(std::string aAnsi) {
  std::string aOut;
  for (size_t i = 0; i < aAnsi.size(); ++i) {
    if (aAnsi[i] == '\r' && i + 1 < aAnsi.size() && aAnsi[i + 1] == '\n') continue;
    aOut += aAnsi[i];
  }
  while (!aOut.empty() && aOut.back() == '\n') aOut.pop_back();
  return Sha1(aOut);
}

std::string Addresses(const String& rText) {
  std::vector<pel::Mailbox> aBoxes;
  // "?" keeps a list that cannot be parsed apart from an empty one.
  if (pel::ParseMailboxList(pel::View(rText), aBoxes) != PelStatus::Ok) return "?";
  std::string aOut;
  for (const pel::Mailbox& r : aBoxes)
    aOut += (aOut.empty() ? "" : ";") + pel::AnsiToUtf8(r.aName) + "<" + r.aAddress + ">";
  return aOut;
}

std::string MessageLine(PelMessage& r) {
  return "message|" + pel::AnsiToUtf8(r.GetField(PEL_SUBJECT)) + "|" +
         Addresses(r.GetField(PEL_FROM)) + "|" + Addresses(r.GetField(PEL_TO));
}

void Walk(PelMessage& r, int nDepth, std::string& rOut) {
  const std::string aPad(static_cast<size_t>(nDepth) * 2, ' ');
  const pel::HeaderValue aType = pel::ParseHeaderValue(pel::View(r.GetField(PEL_CONTENT_TYPE)));
  std::string aMime = pel::Lower(pel::Trim(aType.aValue));
  // MIME's default for a part that names no type.
  if (aMime.empty()) aMime = "text/plain";
  const String& rDisp = r.GetField(PEL_CONTENT_DISPOSITION).IsEmpty()
                            ? r.GetField(PEL_SECOND_DISPOSITION)
                            : r.GetField(PEL_CONTENT_DISPOSITION);
  const pel::HeaderValue aDisp = pel::ParseHeaderValue(pel::View(rDisp));
  // The name points into aDisp or aType, which must outlive its use. The disposition's filename
  // wins over the type's name.
  const std::string* pName = aDisp.Find("filename");
  if (pName == nullptr) pName = aType.Find("name");
  rOut += aPad + aMime + "|" + pel::Lower(aDisp.aValue) + "|" +
          (pName != nullptr ? pel::AnsiToUtf8(*pName) : std::string()) + "|";
  const uint32_t n = r.GetPartCount();
  // Children decide, whatever the type says; a multipart without any still ends its line with no
  // digest.
  if (n > 0 || pel::StartsNoCase(aMime, "multipart/")) {
    rOut += "\n";
    const bool bMessage = pel::StartsNoCase(aMime, "message/");
    for (uint32_t i = 0; i < n; ++i) {
      // An embedded message at depth 1 has 2 spaces; its message line gets 4, and so does its
      // body, walked at depth 2.
      if (bMessage) rOut += aPad + "  " + MessageLine(*r.GetPart(i)) + "\n";
      Walk(*r.GetPart(i), nDepth + 1, rOut);
    }
    return;
  }
  std::string aBytes;
  if (r.GetBodyStream() != nullptr) (void)PelMimeWriter::ReadAll(*r.GetBodyStream(), aBytes);
  rOut += (pel::StartsNoCase(aMime, "text/") ? TextDigest(aBytes) : Sha1(aBytes)) + "\n";
}

std::string GAddresses(InternetAddressList* pList) {
  std::string aOut;
  const int n = pList == nullptr ? 0 : internet_address_list_length(pList);
  for (int i = 0; i < n; ++i) {
    InternetAddress* p = internet_address_list_get_address(pList, i);
    // Address groups are left out.
    if (!INTERNET_ADDRESS_IS_MAILBOX(p)) continue;
    const char* pName = internet_address_get_name(p);
    aOut += (aOut.empty() ? "" : ";") + std::string(pName != nullptr ? pName : "") + "<" +
            internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(p)) + ">";
  }
  return aOut;
}

// GMime returns these texts in UTF-8 already, so they are not converted as in MessageLine. A
// missing subject counts as empty.
std::string GMessageLine(GMimeMessage* p) {
  const char* pSubject = g_mime_message_get_subject(p);
  return "message|" + std::string(pSubject != nullptr ? pSubject : "") + "|" +
         GAddresses(g_mime_message_get_from(p)) + "|" + GAddresses(g_mime_message_get_to(p));
}

void GWalk(GMimeObject* p, int nDepth, std::string& rOut) {
  const std::string aPad(static_cast<size_t>(nDepth) * 2, ' ');
  GMimeContentType* pType = g_mime_object_get_content_type(p);
  char* pMime = g_mime_content_type_get_mime_type(pType);
  const std::string aMime = pel::Lower(pMime);
  g_free(pMime);
  const char* pDisp = g_mime_object_get_disposition(p);
  const char* pName = g_mime_object_get_content_disposition_parameter(p, "filename");
  if (pName == nullptr) pName = g_mime_object_get_content_type_parameter(p, "name");
  rOut += aPad + aMime + "|" + (pDisp != nullptr ? pel::Lower(pDisp) : "") + "|" +
          (pName != nullptr ? pName : "") + "|";
  if (GMIME_IS_MULTIPART(p)) {
    rOut += "\n";
    const int n = g_mime_multipart_get_count(GMIME_MULTIPART(p));
    for (int i = 0; i < n; ++i)
      GWalk(g_mime_multipart_get_part(GMIME_MULTIPART(p), i), nDepth + 1, rOut);
    return;
  }
  if (GMIME_IS_MESSAGE_PART(p)) {
    rOut += "\n";
    GMimeMessage* pInner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(p));
    if (pInner == nullptr) return;
    rOut += aPad + "  " + GMessageLine(pInner) + "\n";
    GWalk(g_mime_message_get_mime_part(pInner), nDepth + 1, rOut);
    return;
  }
  GMimeDataWrapper* pContent = g_mime_part_get_content(GMIME_PART(p));
  GMimeStream* pMem = g_mime_stream_mem_new();
  // Writing through the wrapper undoes the transfer encoding, so the digest covers the decoded
  // bytes.
  if (pContent != nullptr) g_mime_data_wrapper_write_to_stream(pContent, pMem);
  GByteArray* pBytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(pMem));
  // Copied before the stream is released, because the byte array goes with it.
  std::string aBytes(reinterpret_cast<const char*>(pBytes->data), pBytes->len);
  g_object_unref(pMem);
  if (pel::StartsNoCase(aMime, "text/")) {
    const char* pCharset = g_mime_object_get_content_type_parameter(p, "charset");
    iconv_t cd = g_mime_iconv_open("UTF-8", pCharset != nullptr ? pCharset : "us-ascii");
    char* pUtf8 = g_mime_iconv_strndup(cd, aBytes.data(), aBytes.size());
    g_mime_iconv_close(cd);
    // The text goes through UTF-8 back to Windows 1252, the set in which Walk digests it. A failed
    // conversion counts as empty text.
    rOut += TextDigest(pel::Utf8ToAnsi(pUtf8 != nullptr ? pUtf8 : "")) + "\n";
    g_free(pUtf8);
  } else {
    rOut += Sha1(aBytes) + "\n";
  }
}

}  // namespace

std::string DumpTree(PelMessage& rMessage) {
  // Walk writes message lines for embedded messages, so the outermost one gets its line here.
  std::string aOut = MessageLine(rMessage) + "\n";
  Walk(rMessage, 0, aOut);
  return aOut;
}

std::string DumpGMime(const std::string& rBytes) {
  g_mime_init();
  GMimeStream* pStream = g_mime_stream_mem_new_with_buffer(rBytes.data(), rBytes.size());
  GMimeParser* pParser = g_mime_parser_new_with_stream(pStream);
  GMimeMessage* pMessage = g_mime_parser_construct_message(pParser, nullptr);
  // Stays if the parser returns no message, and matches no expected tree.
  std::string aOut = "GMime did not parse it\n";
  if (pMessage != nullptr) {
    aOut = GMessageLine(pMessage) + "\n";
    GWalk(g_mime_message_get_mime_part(pMessage), 0, aOut);
    g_object_unref(pMessage);
  }
  g_object_unref(pParser);
  g_object_unref(pStream);
  return aOut;
}

}  // namespace peltest
