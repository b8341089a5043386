#pragma once
// What the picture-logic tests share: their fixture folder and puzzle files built from lines.

#include <QStringList>
#include <string>

#define PICTURE_FIXTURES TALVO_FIXTURES "/picture"

// Lines joined with CR LF, the last one too.
inline std::string Grl(const QStringList& lines) {
  std::string out;
  for (const QString& l : lines) out += l.toStdString() + "\r\n";
  return out;
}
