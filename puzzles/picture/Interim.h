#pragma once
// The interim position file *.grt: every table of a picture-logic puzzle with the marks
// and the run placement, behind a signature, a version and the description. Little-endian,
// no padding, 68019 + n bytes (n the description's length); each field is written and read
// on its own, so the layout never depends on how the compiler lays out a struct.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GrLogCore.h"
#include "ReadOutcome.h"

namespace talvo::picture {

constexpr uint32_t InterimSignature = 0x1357ABCDu;
constexpr uint32_t InterimVersion = 256;
// The file's length without the description.
constexpr std::size_t kInterimFixedBytes = 68019;
// A longer file is read and its rest ignored; this only bounds what is loaded into memory.
constexpr std::size_t kMaxInterimFileBytes = 16u << 20;

// The file's bytes for these tables; the description is cut to 255 bytes.
std::string WriteInterim(const GrLogTables& tables);

// Reads a file's bytes into `out` and checks every value the program relies on: Crc for a
// wrong signature, Version for a version other than 256, DataSize for a file that ends
// early or holds a size, a run or a cell out of range, a run table other than its clues
// give, or a mark outside the board. `out` is complete only on Loaded.
ReadOutcome ReadInterim(std::string_view bytes, GrLogTables& out);

// A file's bytes into `core` when they are valid; on any other outcome the core is unchanged.
ReadOutcome LoadInterim(GrLogPuzzle& core, std::string_view bytes);

// Reads the file into `core` when it is valid, as LoadInterim; NoFile: there is no file
// that can be read under that name.
ReadOutcome LoadInterimFile(GrLogPuzzle& core, const std::string& path);

}  // namespace talvo::picture
