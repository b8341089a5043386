#include "TextReader.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace talvo {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kCtrlZ = '\x1a';
}  // namespace

bool TextReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  data_ = std::move(bytes);
  pos_ = 0;
  return true;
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
