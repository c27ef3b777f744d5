/*
 * Turns a password into printable text and back. Sealing gets the key, puts a fresh random nonce
 * before the encrypted box, writes both as base64 and sets the mark in front; opening takes the
 * same steps backwards. Both go through MachineKey, but only sealing may create the key file. The
 * key lives in a local Key object, so its bytes are wiped on every way out.
 */
#include "engine/secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "win16/machine.h"

namespace tbe {

namespace {

constexpr const char* kKeyFile = "tbelib.key";
constexpr std::string_view kForm = "s1:";  // the sealed form: this mark, then nonce and box
constexpr size_t kKeySize = crypto_secretbox_KEYBYTES;

// Wipes the key when it goes.
struct Key {
  unsigned char bytes[kKeySize];
  ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

// Repeats short reads and reads broken off by a signal until n bytes are in. End of file before
// that counts as failure, so a partly filled key is not accepted.
bool ReadAll(int fd, unsigned char* p, size_t n) {
  while (n > 0) {
    ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const unsigned char* p, size_t n) {
  while (n > 0) {
    ssize_t put = ::write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

// The key of the running machine. With bMake a missing key file is made; a key file that is
// no plain file of ours, is readable by others or has the wrong size is never used.
bool MachineKey(Key& key, bool bMake, std::string& error) {
  win16::Machine* pMachine = win16::Machine::Current();
  if (pMachine == nullptr || sodium_init() < 0) {
    error = "no machine keeps a key for saved passwords";
    return false;
  }
  const std::string path = (pMachine->Root() / kKeyFile).string();
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && bMake) {
    // O_EXCL lets just one writer create the file. A loser gets EEXIST and reads the winner's key,
    // so both seal with the same one.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      randombytes_buf(key.bytes, sizeof key.bytes);
      // The key must be on disk before it is used: a password sealed with a key that is then lost
      // could not be opened again.
      const bool bWritten = WriteAll(fd, key.bytes, sizeof key.bytes) && ::fsync(fd) == 0;
      if (::close(fd) == 0 && bWritten) return true;
      ::unlink(path.c_str());
      error = "the key for saved passwords cannot be written";
      return false;
    }
    // Another writer made it first: read theirs.
    if (errno == EEXIST) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) {
    error = "the key for saved passwords cannot be read";
    return false;
  }
  // The checks ask the open descriptor, not the path, so they hold for the very file whose bytes
  // are read.
  struct stat st {};
  const bool bOk = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                   (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeySize) &&
                   ReadAll(fd, key.bytes, sizeof key.bytes);
  ::close(fd);
  if (!bOk) error = "the key for saved passwords is not a private key file of the machine";
  return bOk;
}

}  // namespace

bool SealSecret(std::string_view plain, std::string& sealed, std::string& error) {
  sealed.clear();
  Key key;
  if (!MachineKey(key, true, error)) return false;
  // Nonce, authentication tag and cipher text lie in one buffer. A password of 8 bytes gives 24 +
  // 16 + 8 = 48 bytes, thus 64 base64 characters and 67 with the mark.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 plain.size());
  unsigned char* pNonce = box.data();
  randombytes_buf(pNonce, crypto_secretbox_NONCEBYTES);
  if (crypto_secretbox_easy(pNonce + crypto_secretbox_NONCEBYTES,
                            reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                            pNonce, key.bytes) != 0) {
    error = "the password cannot be sealed";
    return false;
  }
  std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the zero that ends it
  sealed = std::string(kForm) + text;
  return true;
}

bool OpenSecret(std::string_view sealed, std::string& plain) {
  plain.clear();
  if (sealed.substr(0, kForm.size()) != kForm) return false;
  sealed.remove_prefix(kForm.size());
  // Decoded bytes are fewer than their base64 characters, so this size is enough.
  std::vector<unsigned char> box(sealed.size());
  size_t nBox = 0;
  if (sodium_base642bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, &nBox,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      nBox < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return false;
  Key key;
  std::string error;
  // No key is made here, since a new one could not open an old text.
  if (!MachineKey(key, false, error)) return false;
  // The length test above keeps this subtraction and the next from wrapping below zero.
  const size_t nCipher = nBox - crypto_secretbox_NONCEBYTES;
  std::string out(nCipher - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()),
                                 box.data() + crypto_secretbox_NONCEBYTES, nCipher, box.data(),
                                 key.bytes) != 0) {
    sodium_memzero(out.data(), out.size());
    return false;
  }
  plain = std::move(out);
  return true;
}

}  // namespace tbe
