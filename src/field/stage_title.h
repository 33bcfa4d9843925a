// The stage title and stage number shown early in each stage, and the demo sign.
#pragma once

// Each unpaused play frame, from the stage update.
void stage_title_update();
