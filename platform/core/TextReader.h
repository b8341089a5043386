#pragma once
// Reading of the puzzle text files, byte for byte as the files were always read:
// a line ends at CR, and one LF right after that CR belongs to the line end; a lone
// LF is ordinary text. A Ctrl+Z byte, like the end of the data, ends the file.
// Bytes are code page 1250 and are handed on unconverted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talvo {

enum class OpenResult {
  Opened,
  NoSuchFile,  // nothing of that name, or a link that leads nowhere
  CannotRead,  // there, but no regular file that can be read (a folder, a pipe, a device,
               // no read permission) or a read failed
  TooLarge,    // larger than any file of its kind can be
};

class TextReader {
public:
  TextReader() = default;
  explicit TextReader(std::string data) : data_(std::move(data)) {}

  // Reads a regular file of at most maxBytes into the reader. Only regular files are read,
  // and the open never waits (a pipe or a device is refused before anything is read).
  // Never throws.
  OpenResult Open(const std::string& path, std::size_t maxBytes);

  // True at the end of the data or on a Ctrl+Z byte.
  bool AtEnd() const;

  // The text up to the next CR or Ctrl+Z; then skips the line end (CR and one LF after it).
  // At the end of the file it gives an empty text.
  std::string ReadLine();

  // Skips the rest of the current line, line end included.
  void SkipLine();

  // Reads an integer as the old text files were read: bytes at or below 0x20 before the
  // number are skipped (line ends too); the number is the run of bytes above 0x20 after them,
  // at most 32 of them. The end of the file gives 0. False when the word is no number.
  bool ReadInteger(int64_t& value);

  std::size_t Position() const { return pos_; }
  // The data as read, for readers of binary files.
  const std::string& Data() const { return data_; }

private:
  std::string data_;
  std::size_t pos_ = 0;
};

// Parses a decimal integer with an optional sign; false for anything else or on overflow.
bool ParseInteger(std::string_view text, int64_t& value);

}  // namespace talvo
