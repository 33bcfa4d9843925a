// Storage of the running game's record.
#include "core/play.h"

play_t play;
