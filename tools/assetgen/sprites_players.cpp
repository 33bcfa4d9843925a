#include "sprites.h"
namespace sprites {
void draw_players(const std::string& img) { (void)img; }
}  // namespace sprites
