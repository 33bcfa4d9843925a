#include "records/replay.h"

rep_t rep;
