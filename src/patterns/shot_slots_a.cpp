// Shot slots 1 to 9 of Easy to Lunatic: one function per slot, constants per difficulty.
#include "core/play_rand.h"
#include "patterns/shot_util.h"

using namespace shot;

namespace {

// Slot 1 (Hard, Lunatic): aimed fan every 60 frames, braking in its first 20 frames.
struct fan_t {
    int n;
    double step, speed, brake;
};
// Indexed by difficulty D. The Easy and Normal rows are zero because only D = 2 and 3 are
// instantiated.
constexpr fan_t slot1_k[4] = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {3, PI / 18, 6.2, 0.225}, {5, PI / 24, 7.2, 0.25}};

// Slots 2 and 3: aimed rings in layers that part by speed.
struct ring_layers_t {
    int ring2, ring3;
    double step2, step3;
    int layers;
    double speed, brake;
};
// Layer j of a ring is fired with state j, which is how brake_layers tells the layers apart.
constexpr ring_layers_t ring_k[4] = {
    {12, 12, PI / 6, PI / 6, 1, 2.0, 0.0},
    {18, 18, PI / 9, PI / 9, 2, 2.3, 0.02},
    {24, 20, PI / 12, PI / 10, 3, 2.65, 0.015},
    {30, 30, PI / 15, PI / 15, 4, 3.0, 0.01},
};

void layered_ring(int g, int n, double step, const ring_layers_t& k) {
    const double a = aim(g);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < k.layers; j++) fire(g, 1, 5, j, a + i * step, k.speed);
}

// Layer 0 keeps its speed, and layer j loses j * brake per frame for cnt 0 to 49. Example on
// Lunatic: layer 3 goes from 3.0 to 3.0 - 50 * 0.03 = 1.5, and layer 1 ends at 2.5. Easy has one
// layer, so nothing brakes.
void brake_layers(int g, const ring_layers_t& k) {
    for (int j = 1; j < k.layers; j++) speed_window(g, j, 0, 50, -j * k.brake);
}

struct every_t {
    int period;
    double speed;
};
// One aimed shot every period up to cnt 119. Easy fires 4 (0, 30, 60, 90); Lunatic fires 24.
constexpr every_t slot4_k[4] = {{30, 1.7}, {20, 2.1}, {12, 2.7}, {5, 3.5}};

constexpr int slot6_phase[4] = {19, 19, 19, 29};
constexpr int slot6_ring[4] = {3, 5, 6, 7};
constexpr double slot6_brake[4] = {0, 0, 0.033, 0.05};

constexpr int slot7_window[4] = {9, 12, 15, 18};
constexpr double slot7_speed[4] = {1.6, 2.0, 2.5, 3.2};

// Burst of d directions, each in `speeds` speeds base + step*i.
struct burst_t {
    int d, speeds;
    double base, step;
};
constexpr burst_t slot8_k[4] = {
    {3, 1, 2.0, 0}, {3, 3, 1.4, 0.8}, {3, 5, 1.45, 0.5}, {5, 7, 1.5, 0.4}};
constexpr burst_t slot9_death[4] = {
    {0, 0, 0, 0}, {3, 1, 2.3, 0}, {3, 4, 1.5, 0.5}, {5, 7, 1.5, 0.4}};
constexpr int slot9_period[4] = {24, 18, 12, 6};

void burst(int g, const burst_t& k, int kind, int color) {
    const double a = aim(g);
    // Directions are spread evenly around the aim, each at the speeds base, base + step, and so
    // on. Lunatic slot 8 gives 5 * 7 = 35 bullets.
    for (int j = 0; j < k.d; j++)
        for (int i = 0; i < k.speeds; i++)
            fire(g, kind, color, 0, a + j * 2 * PI / k.d, k.base + k.step * i);
}

}  // namespace

template <int D>
void shot_slot1(int g) {
    constexpr fan_t k = slot1_k[D];
    if (eshot[g].cnt % 60 == 0) {
        const double a = aim(g);
        // The integer (k.n - 1) / 2 centres the fan: offsets -1..1 for n = 3 and -2..2 for n = 5.
        for (int i = 0; i < k.n; i++) fire(g, 1, 2, 0, a + (i - (k.n - 1) / 2) * k.step, k.speed);
    }
    // Twenty frames of braking: Hard falls from 6.2 to 1.7 and Lunatic from 7.2 to 2.2.
    speed_window(g, 0, 0, 20, -k.brake);
}

template <int D>
void shot_slot2(int g) {
    constexpr ring_layers_t k = ring_k[D];
    if (eshot[g].cnt == 0) layered_ring(g, k.ring2, k.step2, k);
    brake_layers(g, k);
}

template <int D>
void shot_slot3(int g) {
    constexpr ring_layers_t k = ring_k[D];
    const int cnt = eshot[g].cnt;
    if (cnt % 45 == 0 && cnt <= 224) layered_ring(g, k.ring3, k.step3, k);
    brake_layers(g, k);
}

template <int D>
void shot_slot4(int g) {
    constexpr every_t k = slot4_k[D];
    const int cnt = eshot[g].cnt;
    if (cnt % k.period == 0 && cnt <= 119) fire(g, 1, 5, 0, aim(g), k.speed);
}

// Slot 6: slow random ring while high on the field; Hard and Lunatic answer death with an aimed
// shot.
template <int D>
void shot_slot6(int g) {
    eshot_t& s = eshot[g];
    if (s.cnt == 0) s.var[0] = play_rand(slot6_phase[D]);
    // Rings fire only while the owner's y is below 224. There is one ring per 90-frame period, at
    // the phase drawn at cnt 0.
    if (owner(g).y < 224 && s.cnt % 90 == s.var[0]) {
        const double base = rand_range(PI);
        for (int i = 0; i < slot6_ring[D]; i++)
            fire(g, 1, 3, 0, base + i * 2 * PI / slot6_ring[D], 1.0);
    }
    // The death shots use state 1, so that only they are braked below. kill_owner runs even when
    // no shot fires because y >= 448.
    if (death_due(g)) {
        if (D == 2 && owner(g).y < 448) fire(g, 1, 5, 1, aim(g), 3.0);
        if (D == 3)
            for (int i = 0; i < 3; i++)
                if (owner(g).y < 448) fire(g, 1, 5, 1, aim(g) + (i - 1) * PI / 24, 4.0);
        kill_owner(g);
    }
    // Hard death shots end at 3.0 - 50 * 0.033 = 1.35, and Lunatic ones at 4.0 - 50 * 0.05 = 1.5.
    if (D >= 2) speed_window(g, 1, 0, 50, -slot6_brake[D]);
}

// Slot 7: two five-way rings turning against each other.
template <int D>
void shot_slot7(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt % 3 != 0 || cnt >= 216) return;
    const double r = cnt * PI / 216;
    // Ring A fires in the first window frames of each 48-frame cycle, and ring B 24 frames later,
    // turning the other way (-r). Example on Easy, window 9: A at cnt 0, 3, 6 and B at 24, 27, 30.
    if (cnt % 48 < slot7_window[D])
        for (int i = 0; i < 5; i++) fire(g, 7, 5, 0, i * 2 * PI / 5 + r, slot7_speed[D]);
    if ((cnt + 24) % 48 < slot7_window[D])
        for (int i = 0; i < 5; i++) fire(g, 7, 6, 0, i * 2 * PI / 5 - r, slot7_speed[D]);
}

// Slot 8: one delayed aimed burst.
template <int D>
void shot_slot8(int g) {
    eshot_t& s = eshot[g];
    // Delay of 130 or more frames, drawn at cnt 0; the burst fires on exactly that frame.
    if (s.cnt == 0) s.var[0] = play_rand(19) + 130;
    if (s.cnt == s.var[0]) burst(g, slot8_k[D], 3, 4);
}

// Slot 9: drops that start still and speed up; a burst on death (not on Easy).
template <int D>
void shot_slot9(int g) {
    eshot_t& s = eshot[g];
    constexpr int P = slot9_period[D];
    if (s.cnt == 0) s.var[0] = play_rand(P - 1);
    if (s.cnt % P == s.var[0]) {
        const enemy_t& e = owner(g);
        const double a = rand_range(PI / 50);
        const double b = rand_range(20);
        const double c = rand_range(20);
        const int r = play_rand(19);
        // Drops start at speed 0 with state r + 1, which is never 0, so the speed-up loop below
        // picks them up.
        add_bullet(g, 1, 5, r + 1, e.x + c, e.y + b, e.angle + a, 0);
    }
    if (death_due(g)) {
        if (D > 0 && owner(g).y < 448) burst(g, slot9_death[D], 3, 4);
        kill_owner(g);
    }
    // Each drop gains 0.015 + 0.001 * state per frame for 60 frames. State 1 reaches 60 * 0.016 =
    // 0.96.
    for (auto& b : eshot_bullets(g))
        if (b.flag > 0 && b.state != 0 && b.cnt >= 0 && b.cnt < 60)
            b.speed += 0.015 + 0.001 * b.state;
}

// Explicit instantiations let the table file link to these templates.
#define SHOT_INSTANTIATE(f)  \
    template void f<0>(int); \
    template void f<1>(int); \
    template void f<2>(int); \
    template void f<3>(int);

// Only Hard and Lunatic use slot 1.
template void shot_slot1<2>(int);
template void shot_slot1<3>(int);
SHOT_INSTANTIATE(shot_slot2)
SHOT_INSTANTIATE(shot_slot3)
SHOT_INSTANTIATE(shot_slot4)
SHOT_INSTANTIATE(shot_slot6)
SHOT_INSTANTIATE(shot_slot7)
SHOT_INSTANTIATE(shot_slot8)
SHOT_INSTANTIATE(shot_slot9)
