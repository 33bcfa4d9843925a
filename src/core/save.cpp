// Storage of the end-of-game flows' record.
#include "core/save.h"

save_t save;
