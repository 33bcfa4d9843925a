// The music room: the ten pieces with a few words on each, listed once heard in play.
#pragma once

#include "records/score_file.h"

// True once piece 0..9 (title, the stages' themes and boss themes, the ending) has been heard in
// play, told from the score file: the title theme always; a stage theme once a game has reached
// that stage (a spell card of the stage met, or a ranking entry that got there); a boss theme
// once one of that boss's cards has been met; the ending once a game has been cleared.
bool music_heard(const score_data_t& s, int piece);
