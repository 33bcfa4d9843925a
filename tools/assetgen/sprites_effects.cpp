#include "sprites.h"
namespace sprites {
void draw_effects(const std::string& img) { (void)img; }
}  // namespace sprites
