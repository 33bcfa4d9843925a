// Screen art: HUD, menus, captions, ending and backgrounds (see screens_*.cpp).
#include "gen.h"
#include "screens.h"

void gen_screens(const std::string& data_dir) {
    screens::gen_hud(data_dir);
    screens::gen_menus(data_dir);
    screens::gen_captions(data_dir);
    screens::gen_ending(data_dir);
    screens::gen_backs(data_dir);
}
