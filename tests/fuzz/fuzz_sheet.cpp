// The spreadsheet export of a parsed puzzle of any kind (FuzzPuzzle.h; moves and modes
// unused): the kind's sheet written into the object model as Exportálás Excel-be writes it,
// then the whole workbook through the .xlsx writer in memory. Whatever the puzzle, the
// model takes every call and the writer makes a workbook.
#include "Automation.h"
#include "FuzzPuzzle.h"
#include "MagicExport.h"
#include "MapExport.h"
#include "PictureExport.h"
#include "XlsxFile.h"

using namespace talvo;
using namespace talvo::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PuzzleInput in;
  auto puzzle = ReadPuzzleInput(data, size, in);
  if (!puzzle) return 0;
  automation::Application::Quit();
  std::string bytes;
  try {
    automation::Application& app = automation::OpenExportSheet("fuzz.grl");
    if (puzzle->magic)
      magic::WriteMagicSheet(app, *puzzle->magic,
                             in.kind == Kind::Magic1 ? magic::MagicSheet::Regions
                                                     : magic::MagicSheet::Diagonals);
    else if (puzzle->map) {
      puzzle->map->DeriveWalls();
      fourcolour::WriteMapSheet(app, *puzzle->map);
    } else {
      picture::WritePictureSheet(app, *puzzle->picture);
    }
    automation::CloseExportSheet(app);
    bytes = automation::WorkbookBytes(app.ActiveWorkBook());
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "export failed: %s\n", e.what());
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(bytes.compare(0, 4, "PK\x03\x04") == 0);
  automation::Application::Quit();
  return 0;
}
