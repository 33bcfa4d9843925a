#include "gen.h"

void gen_audio(const std::string& data_dir) { (void)data_dir; }
