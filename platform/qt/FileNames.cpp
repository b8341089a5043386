#include "FileNames.h"

#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace talvo {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

// The length of the valid UTF-8 sequence at s[i] (one that encodes no surrogate and is not
// overlong), 0 when there is none.
int Utf8SequenceAt(const QByteArray& s, qsizetype i) {
  const auto b = [&](qsizetype k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  int len = 0;
  char32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
  else return 0;
  if (i + len > s.size()) return 0;
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return len;
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
  QString decoded = QFile::decodeName(bytes);
  if (QFile::encodeName(decoded) == bytes) return decoded;
  decoded.clear();
  for (qsizetype i = 0; i < bytes.size();) {
    const int len = Utf8SequenceAt(bytes, i);
    if (len == 0) {
      decoded += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
      ++i;
    } else {
      decoded += QString::fromUtf8(bytes.constData() + i, len);
      i += len;
    }
  }
  return decoded;
}

QString FileNameFromBytes(const std::string& bytes) {
  return FileNameFromBytes(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

QByteArray FileNameBytes(const QString& name) {
  if (std::none_of(name.begin(), name.end(), IsEscape)) return QFile::encodeName(name);
  QByteArray bytes;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsEscape(name[i])) continue;
    bytes += QFile::encodeName(name.mid(start, i - start));
    if (i < name.size()) bytes += char(name[i].unicode() - kEscapeBase);
    start = i + 1;
  }
  return bytes;
}

std::string FileNameStdBytes(const QString& name) { return FileNameBytes(name).toStdString(); }

QString ChosenFileName(const QString& name) {
  if (!name.contains(QChar(QChar::ReplacementCharacter))) return name;
  struct stat st {};
  const QByteArray asGiven = FileNameBytes(name);
  if (::lstat(asGiven.constData(), &st) == 0) return name;
  const qsizetype slash = name.lastIndexOf(QChar('/'));
  const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : name.left(slash);
  const QString leaf = name.mid(slash + 1);
  // The folder itself may be one the dialog could not decode.
  const QString realFolder = slash < 0 ? QString() : ChosenFileName(folder);
  DIR* dir = ::opendir(FileNameBytes(slash < 0 ? folder : realFolder).constData());
  if (!dir) return name;
  QByteArray found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray entryName(entry->d_name);
    if (QFile::decodeName(entryName) == leaf) {
      found = entryName;
      ++matches;
    }
  }
  ::closedir(dir);
  if (matches != 1) return name;
  const QString entry = FileNameFromBytes(found);
  if (slash < 0) return entry;
  return (realFolder == QStringLiteral("/") ? QString() : realFolder) + QChar('/') + entry;
}

}  // namespace talvo
