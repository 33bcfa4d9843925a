// The game's icon, a paper lantern drawn per pixel at any size: the window shows it at 32
// pixels, and the desktop icons are exported from the same drawing.
#pragma once
#include <cstdint>

namespace kit {

constexpr int window_icon_size = 32;

// Fills size*size pixels, row after row, as 0xAARRGGBB (not premultiplied). At 32 pixels each
// pixel is one sample of the drawing; other sizes average 4x4 samples per pixel.
void icon_draw(int size, uint32_t* argb);

}  // namespace kit
