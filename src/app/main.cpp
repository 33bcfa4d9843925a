// Program entry: hands over to the main loop.
#include "app/loop.h"

int main(int argc, char** argv) { return program_main(argc, argv); }
