// The breath fan shared by the boss's two breath spell cards.
#include "boss/attacks/stage2/breath_fan.h"

#include <cmath>

#include "boss/bshot.h"
#include "core/play_math.h"

void breath_fan(double x, double y, double theta, double sigma, int m, double speed) {
    if (m < 1) return;
    // Toward the ends of a sweep the fan narrows and thins out to a jet.
    const double spacing = m >= 11 ? sigma : sigma * pm::pow(m / 12.0, 0.4);
    for (int i = 0; i < 9; i++) {
        if (m == 4 && i != 0 && i != 3 && i != 5 && i != 8) continue;
        if (m == 1 && i != 0 && i != 4 && i != 8) continue;
        const int s = bshot_add(10, 0, 1, x, y, theta + (i - 4) * spacing, speed);
        if (s >= 0 && i >= 1 && i <= 7) bshot.bullet[s].graze = 1;
    }
}
