// Bombs: starting them, the four kinds' motion and timing, and bomb 3's full-screen overlay.
#pragma once

constexpr int BOMB_ORB_MAX = 8;

struct bomb_orb_t {
    int flag;
    int power;
    int state;    // bomb 0: 0 flying, 1.. explosion frames
    double x, y;  // bomb 3: overlay alpha and scroll
    double r;     // bomb 3: scroll speed
};

extern bomb_orb_t bomb_orb[BOMB_ORB_MAX];

void bomb_start();
void bomb_update();
void bomb_hit();  // bomb damage and cancelling, from hit judgement
// Cancelling of one bullet / laser by the running bomb; true when it was cancelled.
bool bomb_cancel_bullet(struct bullet_t& b, int boss_bullet);
void bomb_cancel_laser(struct laser_t& l);
void graph_bomb_screen();
