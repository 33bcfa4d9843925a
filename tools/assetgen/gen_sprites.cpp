#include "gen.h"

void gen_sprites(const std::string& data_dir) { (void)data_dir; }
