#include "sprites.h"
namespace sprites {
void draw_bosses(const std::string& img) { (void)img; }
}  // namespace sprites
