// What the screen transition does to the record screens at its darkest point.
#pragma once

// Reads the 25 replay slots' headers for the replay list.
void fade_to_replay_list();
// Enters the post-game flow (ranking, then replay saving).
void fade_to_post_game();
