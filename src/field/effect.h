// Short-lived graphics: defeat bursts, player hit, graze sparks, debris, charge particles, bomb
// parts; and the spell cut-in.
#pragma once

constexpr int EFFECT_MAX = 250;
constexpr int EFFECT_GRAZE_MAX = 150;  // graze sparks only use slots below this

struct effect_t {
    int flag;
    int kind;  // 0..4, 10..13
    int cnt;
    int color;
    int alpha;
    int param;  // kind 10: its bomb orb
    double x, y, angle, scale;
    double aux[7];
};

extern effect_t effect[EFFECT_MAX];

int effect_spawn(int kind, int color, int alpha, int param, double x, double y, double angle,
                 double scale);  // slot or -1
void effect_update();
void graph_effect(int kind);  // one drawing pass, slot order
void graph_spell_cutin();
