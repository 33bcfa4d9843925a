// Storage of the in-memory replay record.
#include "core/replay.h"

rep_t rep;
