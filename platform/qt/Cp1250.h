#pragma once
// Code page 1250, the encoding of every text the puzzle files hold.

#include <QString>
#include <string>
#include <string_view>

namespace talvo {

// True when a converter for code page 1250 is available.
bool Cp1250Available();

QString FromCp1250(std::string_view bytes);
// Characters that code page 1250 lacks become '?'.
std::string ToCp1250(const QString& text);

}  // namespace talvo
