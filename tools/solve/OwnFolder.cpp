#include "OwnFolder.h"

#include <unistd.h>

std::string OwnFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string self(path, static_cast<std::size_t>(n));
  const std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

std::string PrivateFile(const std::string& name, const std::string& fromTool,
                        const std::string& installedDir, int mode) {
  const std::string own = OwnFolder();
  const std::string installed = installedDir + "/" + name;
  for (const std::string& candidate :
       {own.empty() ? std::string() : own + name,
        own.empty() ? std::string() : own + fromTool + "/" + name, installed}) {
    if (!candidate.empty() && candidate.front() == '/' && access(candidate.c_str(), mode) == 0)
      return candidate;
  }
  return {};
}
