// The Extra difficulty's shot patterns (X-a to X-n).
#include "core/play_math.h"
#include "core/play_rand.h"
#include "patterns/shot_util.h"

using namespace shot;

namespace {

// X-g and X-h share everything but the aimed volley.
void shards(int g) {
    // Each frame one of three things happens by cnt: before 90, crosses fire every 3 frames; from
    // 90 to 159 nothing fires; after 159, only the colour-4 cross fires, every 6 frames. The
    // slowing loop below runs every frame.
    const int cnt = eshot[g].cnt;
    const enemy_t& e = owner(g);
    // Fires four shards at right angles (j * PI / 2 + offset). Each starts from its own point
    // jittered around the owner and has speed 5.5 plus jitter. All are state 1, which is what the
    // slowing loop selects.
    auto four = [&](int color, double offset) {
        for (int j = 0; j < 4; j++) {
            const double s = rand_range(1);
            const double b = rand_range(4);
            const double c = rand_range(4);
            add_bullet(g, 5, color, 1, e.x + c, e.y + b, j * PI / 2 + offset, 5.5 + s);
        }
    };
    // Example: cnt 8 gives an upright colour-4 cross, and cnt 12 gives a colour-5 cross turned by
    // PI / 4.
    if (cnt % 6 == 2 && (cnt < 90 || cnt > 159)) four(4, 0);
    if (cnt % 6 == 0 && cnt < 90) four(5, PI / 4);
    for (auto& b : eshot_bullets(g)) {
        // Each state-1 shard loses 0.3 per frame and is clamped at 1.6. A shard fired at 5.5
        // reaches the floor after 13 frames (5.5 - 13 * 0.3 = 1.6).
        if (b.flag <= 0 || b.state != 1 || b.cnt < 0 || b.speed <= 1.6) continue;
        b.speed -= 0.3;
        if (b.speed < 1.6) b.speed = 1.6;
    }
}

}  // namespace

void shot_xa(int g) {
    const int cnt = eshot[g].cnt;
    // Fires at cnt 0, 6, ..., 114, giving 20 aimed shots.
    if (cnt % 6 == 0 && cnt <= 119) fire(g, 1, 5, 0, aim(g), 3.5);
}

void shot_xb(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt % 60 != 0 || cnt > 299) return;
    const double a = aim(g);
    // Five shots on one line at speeds 3.5, 3.3, ..., 2.7, so they string out along the aim.
    // Volleys come at cnt 0, 60, 120, 180 and 240.
    for (int i = 0; i < 5; i++) fire(g, 6, 5, 0, a, 3.5 - 0.2 * i);
}

void shot_xc(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt % 9 != 0 || cnt > 119) return;
    const double a = aim(g);
    // (i - 1) runs -1, 0, 1, so this is a three-way fan PI / 7 apart centred on the aim. It fires
    // 14 times, at cnt 0 to 117.
    for (int i = 0; i < 3; i++) fire(g, 1, 5, 0, a + (i - 1) * PI / 7, 4.2);
}

void shot_xd(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt % 30 != 0 || cnt > 89) return;
    const double a = aim(g);
    // Seven directions PI / 10 apart, centred by (i - 3), each at speeds 3.5, 3.0 and 2.5. That is
    // 21 bullets at each of cnt 0, 30 and 60.
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 3; j++) fire(g, 1, 3, 0, a + (i - 3) * PI / 10, 3.5 - 0.5 * j);
}

void shot_xe(int g) {
    eshot_t& s = eshot[g];
    // A phase is drawn once, at cnt 0, and one volley fires in each 35-frame period at that phase.
    // Example: var[0] = 10 fires at 10, 45 and 80; the limit of 104 allows at most three volleys.
    if (s.cnt == 0) s.var[0] = play_rand(15);
    if (s.cnt % 35 != s.var[0] || s.cnt > 104) return;
    const double a = aim(g);
    // Nine bullets PI / 85 apart span ±4 * PI / 85 around the aim.
    constexpr int offsets[9] = {0, 1, -1, 2, -2, 3, -3, 4, -4};
    for (int o : offsets) fire(g, 1, 3, 0, a + o * PI / 85, 4.2);
}

void shot_xf(int g) {
    eshot_t& s = eshot[g];
    if (s.cnt % 20 == 0) {
        const double f = rand_range(PI / 2);
        const double h = rand_range(PI / 3);
        // Two random angles are summed onto the aim, so the shot is deliberately loose.
        fire(g, 5, 3, 0, aim(g) + f + h, 3.5);
    }
    // State-0 bullets lose 0.1 per frame while above 1; a bullet fired at 3.5 ends near 1 after
    // about 25 frames.
    for (auto& b : eshot_bullets(g))
        if (b.flag > 0 && b.state == 0 && b.cnt >= 0 && b.speed > 1) b.speed -= 0.1;
}

void shot_xg(int g) {
    if (eshot[g].cnt % 118 == 0) {
        const double a = aim(g);
        // Three bullets, 2 * PI / 9 apart, centred on the aim.
        for (int i = 0; i < 3; i++) fire(g, 3, 4, 0, a + (i - 1) * 2 * PI / 9, 3.8);
    }
    shards(g);
}

void shot_xh(int g) {
    if (eshot[g].cnt % 118 == 0) {
        const double a = aim(g);
        // With i from 0 to 4, (i - 1) runs -1 to 3. The five bullets therefore sit one step to one
        // side of the aim and three steps to the other.
        for (int i = 0; i < 5; i++) fire(g, 3, 4, 0, a + (i - 1) * PI / 9, 3.8);
    }
    shards(g);
}

void shot_xi(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt > 359) return;
    // The sway repeats every 120 frames (cnt * PI / 60 reaches 2 * PI at cnt 120) and swings ±4 *
    // PI / 9.
    const double sway = pm::cos((cnt % 3600) * PI / 60) * 4 * PI / 9;
    // Fires a five-way ring every frame from cnt 0 to 359; the whole ring rotates with the sway.
    for (int i = 0; i < 5; i++) fire(g, 5, 6, 0, 3 * PI / 2 + i * 2 * PI / 5 + sway, 2.8);
}

void shot_xj(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt % 12 == 0 && cnt < 660) {
        const double a = aim(g);
        // The 30 bullets sit PI / 15 apart, shifted half a step (PI / 30) off the aim, so none
        // flies straight at the player.
        for (int i = 0; i < 30; i++) fire(g, 5, 0, 0, a + PI / 30 + i * PI / 15, 2.8);
    }
    // cnt >= 1 skips frame 0, so the heavy aimed shots fall at 60, 120, ..., 600: ten in all.
    if (cnt % 60 == 0 && cnt >= 1 && cnt <= 659) fire(g, 4, 0, 0, aim(g), 4.2);
}

void shot_xk(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt >= 160) return;
    // Five 32-frame cycles. Because 32 is even, the cnt % 2 test below picks m = 8, 10, 12 and 14.
    const int m = cnt % 32;
    if (m == 5) fire(g, 4, 1, 0, PI / 2, 3.3);
    if (m == 10 || m == 15) {
        const double s = rand_range(0.1);
        const double a = rand_range(PI / 60);
        fire(g, 3, 0, 0, PI / 2 + a, 3.0 + s);
    }
    if (m > 7 && m < 15 && cnt % 2 == 0) {
        const double v = 2.8 + rand_range(0.3);
        const double a = PI / 2 + rand_range(PI / 40);
        fire(g, 1, 0, 0, a, v);
    }
    if (m > 9 && m < 21) {
        const int r = play_rand(4);
        const double a = rand_range(PI / 30);
        fire(g, 0, 0, 0, PI / 2 + a, 2.0 + 0.1 * r);
    }
}

void shot_xl(int g) {
    const int cnt = eshot[g].cnt;
    // Each of the four layers is a three-way ring 2 * PI / 3 apart, starting from the aim. One
    // jitter j per volley turns the whole ring.
    if (cnt > 329) return;
    if (cnt % 60 == 0) {
        const double a = aim(g);
        for (int i = 0; i < 3; i++) fire(g, 4, 1, 0, a + i * 2 * PI / 3, 4.8);
    }
    if (cnt % 30 == 0) {
        const double j = rand_range(PI / 48);
        const double a = aim(g);
        for (int i = 0; i < 3; i++) {
            const double v = rand_range(0.1);
            fire(g, 3, 0, 0, a + i * 2 * PI / 3 + j, 4 + v);
        }
    }
    if (cnt % 5 == 0) {
        const double j = rand_range(PI / 24);
        const double a = aim(g);
        for (int i = 0; i < 3; i++) {
            const double v = rand_range(0.3);
            fire(g, 1, 0, 0, a + i * 2 * PI / 3 + j, 3.5 + v);
        }
    }
    if (cnt % 10 == 0) {
        const double j = rand_range(PI / 16);
        const double a = aim(g);
        for (int i = 0; i < 3; i++) {
            const int r = play_rand(4);
            fire(g, 0, 0, 0, a + i * 2 * PI / 3 + j, 2.9 + 0.1 * r);
        }
    }
}

void shot_xm(int g) {
    eshot_t& s = eshot[g];
    // Phase runs from 15 upward. Each 45-frame period fires one upward shot with state r + 1, and
    // gravity bends that shot back.
    if (s.cnt == 0) s.var[0] = play_rand(15) + 15;
    if (s.cnt % 45 == s.var[0]) {
        const double v = rand_range(0.2);
        const double a = rand_range(PI / 8);
        const int r = play_rand(3);
        fire(g, 1, 2, r + 1, 3 * PI / 2 + a, 2.6 + v);
    }
    // A state-1 shot is released to state 0 once its fall speed exceeds 0.45 * 1 + 0.9 = 1.35.
    gravity(g, 0.08, 0.45, 0.9);
}

void shot_xn(int g) {
    const int cnt = eshot[g].cnt;
    if (cnt % 45 != 0 || cnt > 134) return;
    const double a = aim(g);
    constexpr int offsets[5] = {0, 1, -1, 2, -2};
    // Five bullets PI / 48 apart at speed 0.8, at cnt 0, 45 and 90.
    for (int o : offsets) fire(g, 0, 0, 0, a + o * PI / 48, 0.8);
}
