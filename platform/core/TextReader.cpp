#include "TextReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <new>

namespace talvo {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kCtrlZ = '\x1a';
}  // namespace

OpenResult TextReader::Open(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a pipe with no writer must not wait; the type is checked on the
  // opened file itself, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::NoSuchFile
                                                         : OpenResult::CannotRead;
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return OpenResult::CannotRead;
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return OpenResult::TooLarge;

  std::string bytes;
  std::size_t got = 0;
  try {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    // The size may change while it is read: read what is there, never past the bound.
    for (;;) {
      if (got == bytes.size()) {
        if (bytes.size() > maxBytes) return OpenResult::TooLarge;
        bytes.resize(bytes.size() + 4096);
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return OpenResult::CannotRead;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
  } catch (const std::bad_alloc&) {
    return OpenResult::CannotRead;
  }
  if (got > maxBytes) return OpenResult::TooLarge;
  bytes.resize(got);
  data_ = std::move(bytes);
  pos_ = 0;
  return OpenResult::Opened;
}

bool TextReader::AtEnd() const { return pos_ >= data_.size() || data_[pos_] == kCtrlZ; }

std::string TextReader::ReadLine() {
  std::size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != kCR && data_[pos_] != kCtrlZ) ++pos_;
  std::string line = data_.substr(start, pos_ - start);
  if (pos_ < data_.size() && data_[pos_] == kCR) {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == kLF) ++pos_;
  }
  return line;
}

void TextReader::SkipLine() { (void)ReadLine(); }

bool TextReader::ReadInteger(int64_t& value) {
  while (pos_ < data_.size() && data_[pos_] != kCtrlZ &&
         static_cast<unsigned char>(data_[pos_]) <= 0x20)
    ++pos_;
  std::size_t start = pos_;
  while (pos_ < data_.size() && pos_ - start < 32 && data_[pos_] != kCtrlZ &&
         static_cast<unsigned char>(data_[pos_]) > 0x20)
    ++pos_;
  if (pos_ == start) {
    value = 0;
    return true;
  }
  return ParseInteger(std::string_view(data_).substr(start, pos_ - start), value);
}

bool ParseInteger(std::string_view text, int64_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  int64_t result = 0;
  constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch < '0' || ch > '9') return false;
    result = result * 10 + (ch - '0');
    if (result > kLimit + 1) return false;
  }
  if (!negative && result > kLimit) return false;
  value = negative ? -result : result;
  return true;
}

}  // namespace talvo
