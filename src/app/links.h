// Connects the subsystems' link tables to the code that fills them, once at start-up.
#pragma once

// Sets every link table (the play field's, the menus') to the subsystems built above them.
void links_install();
