#pragma once
// The report of a failed save: which file, and why, in the user's language; the system's
// own text follows for whoever needs the detail.

#include <QString>

#include "SafeFile.h"

namespace talvo {

// "A file nem menthető: <name>", then the reason on its own line.
QString SaveFailureText(const QString& name, const SaveError& error);

}  // namespace talvo
