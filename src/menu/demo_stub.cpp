// Stand-ins for the replay-file readers the title calls. The replay files code defines the
// real ones, which take precedence over these weak definitions at link time.
#include "menu/menu.h"

// No demo can be read yet: the title keeps trying, as it does for a missing demo file.
__attribute__((weak)) int rep_demo_load(int) { return -1; }

__attribute__((weak)) void rep_list_load(int) {}
