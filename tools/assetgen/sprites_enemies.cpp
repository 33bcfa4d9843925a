#include "sprites.h"
namespace sprites {
void draw_enemies(const std::string& img) { (void)img; }
}  // namespace sprites
