// Run by the build: the stage lists must hold together (ids unique within their table and inside
// the records' room, every card named, no stage longer than the schedule). Names too long for
// the banner already fail to compile; these need every list at once, which no single source
// file sees.
#include <cstdio>

#include "boss/catalogue.h"

int main() {
    const char* problem = catalogue_problem();
    if (!problem) return 0;
    std::fprintf(stderr, "the boss attack lists: %s\n", problem);
    return 1;
}
