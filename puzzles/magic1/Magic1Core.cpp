#include "Magic1Core.h"

namespace talvo::magic {

Magic1Core::Magic1Core() : MagicCore(9) { SetSize(9); }

}  // namespace talvo::magic
