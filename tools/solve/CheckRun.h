#pragma once
#include <string>

// talvo-solve FILE --check: prints "solutions: 0|1|2" (2 for two or more), "board:" with
// the first solution's rows, for two "second:" with another, then "seconds:".
int RunCheck(const std::string& file);
