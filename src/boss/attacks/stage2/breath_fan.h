// The breath fan: nine glowing bullets that swell from a thin jet to a full fan and back.
#pragma once

// Frames of a sweep from its centre frame at which the fan is at full width.
constexpr int BREATH_REACH = 82;

// Fires one breath fan from (x, y) centred on theta, for a sweep frame |t - centre| = 82 - m.
// Glows 10/0/1 at the given speed; only the two edge members can be grazed.
void breath_fan(double x, double y, double theta, double sigma, int m, double speed);

// m of a sweep frame: BREATH_REACH less the distance from the sweep's centre frame.
inline int breath_m(int t, int centre) {
    return BREATH_REACH - (t > centre ? t - centre : centre - t);
}
