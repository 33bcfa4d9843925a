#include "gen.h"

void gen_portraits(const std::string& data_dir) { (void)data_dir; }
