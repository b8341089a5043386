#pragma once
// Saving without risk to the old file: the new contents go to a temporary file beside
// the target, which then replaces it in one rename. A failed write leaves the old file
// as it was and removes the temporary one.

#include <string>

namespace talvo {

// Writes `bytes` to `path`. On failure gives false and the system's text for the error.
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& error);

bool FileExists(const std::string& path);

}  // namespace talvo
