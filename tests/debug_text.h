// The kit's record of the printfDx messages since the last clear, which tests read to check what
// the game reported.
#pragma once

namespace kit {
const char* debug_text();
}
