#pragma once
// File names are bytes on Linux, and not every name is valid UTF-8 (a name made under a
// Latin-2 locale, a damaged one). A QString from QFile::decodeName loses such bytes, and a
// window would then open another file, or none. These keep the bytes: a name that Qt's own
// decoding gives back unchanged is decoded as Qt decodes it; each byte that decoding would
// lose is held as the lone surrogate U+DC00 + byte (which no real name's text contains),
// and encoding gives the byte back. The caption, the remembered folders and the dialogs
// carry such a name like any other; only the system's calls see the bytes.

#include <QByteArray>
#include <QString>
#include <string>

namespace talvo {

QString FileNameFromBytes(const QByteArray& bytes);
QString FileNameFromBytes(const std::string& bytes);
// The bytes of a name made by FileNameFromBytes (or any name with no lone surrogates).
QByteArray FileNameBytes(const QString& name);
std::string FileNameStdBytes(const QString& name);

// A name a file dialog gave: the dialog lists a folder through Qt's decoding, so a name it
// could not decode comes back with U+FFFD where its bytes were. When no file has that name
// and exactly one entry of its folder decodes to it, that entry's name (with its bytes);
// otherwise the name as given.
QString ChosenFileName(const QString& name);

}  // namespace talvo
