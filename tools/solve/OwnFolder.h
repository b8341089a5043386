#pragma once
#include <string>

// The folder this program was started from, with its final slash; empty when unknown. The
// tool's private files are found from it (beside it in the build tree, and where the
// install puts them relative to it).
std::string OwnFolder();

// The first place that holds the private file `name` (for `access` mode `mode`): beside
// this program (the build tree), `fromTool` relative to it (an unpacked package), then
// `installedDir`. Only whole paths: a bare name would be looked up in the working folder.
// Empty when none holds it.
std::string PrivateFile(const std::string& name, const std::string& fromTool,
                        const std::string& installedDir, int mode);
