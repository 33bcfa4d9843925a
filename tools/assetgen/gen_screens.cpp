// Screen art: HUD, menus, captions, ending and backgrounds (see screens_*.cpp).
#include "gen.h"
#include "screens.h"

void gen_screens(const std::string& data_dir) { screens::gen_hud(data_dir); }
