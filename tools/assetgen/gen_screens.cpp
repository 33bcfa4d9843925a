#include "gen.h"

void gen_screens(const std::string& data_dir) { (void)data_dir; }

int contact_sheet(const std::string& data_dir, const std::string& out_png) {
    (void)data_dir;
    (void)out_png;
    return 1;
}
