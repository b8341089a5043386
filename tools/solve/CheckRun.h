#pragma once
namespace talvo {
class PuzzleCore;
struct PuzzleKind;
}  // namespace talvo

// talvo-solve FILE --check: prints "solutions: 0|1|2" (2 for two or more), "board:" with
// the first solution's rows, for two "second:" with another, then "seconds:".
// The core holds the file, read by the kind's reader.
int RunCheck(const talvo::PuzzleKind& kind, const talvo::PuzzleCore& core);
