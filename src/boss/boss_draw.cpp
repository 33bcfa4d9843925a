// Drawing of the boss (aura, wing effect, sprite) and of its life bar, timer, name label and
// spell-card stars.
#include <cmath>

#include "assets/assets.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "core/play_math.h"
#include "field/hud.h"
#include "field/play.h"
#include "platform/kit.h"

namespace {

// graph_hp draws the life bar as one 1-pixel column per step, up to bar_w + 1 columns at full
// life.
constexpr int bar_x = 40, bar_y = 22, bar_w = 341;
constexpr int timer_y = 25, timer_units_x = 408, timer_tens_x = 396;
constexpr int label_x = 36, label_y = 28;
constexpr int star_x = 32, star_y = 33, star_step = 10;
constexpr double wing_len = 168;
constexpr int portrait_row0 = 3;  // portrait rows 3.. are the bosses' (characters 10..16)

// Ease-out of the wing effect over 20 frames.
double ease(double t) { return 2 * t / 20 - t * t / 400; }

// The wings are drawn at twice the aura's additive alpha and driven by boss.wide_cnt. Over frames
// 0 to 19 the two wing halves widen along ease(). From frame 20 a centre sprite also appears,
// scaling up and turning from -2pi/3 to 0 until frame 40. For example, ease(10) = 1 - 0.25 = 0.75,
// so at frame 10 the wings are three quarters wide.
void draw_wings(float X, float Y, int a) {
    SetDrawBlendMode(DX_BLENDMODE_ADD, 2 * a);
    const int c = boss.wide_cnt;
    const double s = pm::sin((c % 360) * PI / 180);
    // Over a 360-frame sine, o swings between 102/122 and 1 to set the wing width, and r swings
    // between 107/122 and 117/122 to set the wing height.
    const double o = (112 - 10 * s) / 122, r = (112 - 5 * s) / 122;
    double w = wing_len * o;
    if (c < 20) {
        w = ease(c) * wing_len * o;
    } else {
        double scale = o + 0.1, angle = 0;
        if (c < 40) {
            scale = ease(c - 20) * (o + 0.1);
            angle = (1 - ease(c - 20)) * (-2 * PI / 3);
        }
        DrawRotaGraphF(X, Y, scale, angle, img.bs04hn[1], TRUE);
    }
    const float top = static_cast<float>(Y - 66 * r), bottom = static_cast<float>(Y + 34 * r);
    // One image stretched from X to X + w, then from X to X - w, gives two mirrored halves.
    DrawExtendGraphF(X, top, static_cast<float>(X + w), bottom, img.bs04hn[0], TRUE);
    DrawExtendGraphF(X, top, static_cast<float>(X - w), bottom, img.bs04hn[0], TRUE);
}

}  // namespace

void graph_boss() {
    if (!boss.flag) return;
    // A kind outside 0..6 would index past the sprite arrays, so it only prints a debug message.
    if (boss.kind < 0 || boss.kind > 6) {
        printfDx("boss.kind違反\n");
        return;
    }
    const int f = play.frame;
    const float X = static_cast<float>(boss.x + FIELD_X + shake.shake_x);
    const float Y = static_cast<float>(boss.y + FIELD_Y + shake.shake_y);
    const double wave = pm::sin((f % 360) * PI / 180);
    // The aura's alpha breathes between 87 and 117.
    const int a = static_cast<int>(102 - 15 * wave);
    SetDrawBlendMode(DX_BLENDMODE_ADD, a);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    // The ring turns a full circle every 60 frames while its scale breathes between 1.4 and 2.0.
    DrawRotaGraphF(X, Y, 1.7 + 0.3 * wave, -(f % 60) * PI / 30, img.ring, TRUE, FALSE);
    if (boss.wide > 0) draw_wings(X, Y, a);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    // Kinds 4 and 5 show their guard sprite in every state above normal except the last attack.
    const bool guard = boss.state > BOSS_NORMAL && boss.state != BOSS_LAST_ATTACK &&
                       (boss.kind == 4 || boss.kind == 5);
    const int sprite = guard ? img.bs_b[boss.kind] : img.bs[boss.kind];
    DrawRotaGraphF(X, static_cast<float>(Y + 10 * pm::sin(boss.cnt * PI / 120)), 1.0, 0, sprite,
                   TRUE, FALSE);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

int boss_portrait(int kind) {
    // Out-of-range kinds return 0, the same as having no portrait.
    if (kind < 0 || kind >= BOSS_KIND_N) return 0;
    const int h = img.face[portrait_row0 + kind][0];
    // The unbound fox has no portrait of her own; like her sprite and label, she borrows kind 0's.
    return h == 0 && kind == 6 ? img.face[portrait_row0][0] : h;
}

namespace {
void graph_timer() {
    const int t = boss.time < 0 ? 0 : boss.time;
    // The shown number is whole seconds plus one, so 119 frames shows 2 and 120 shows 3. Below 6
    // the digits turn red and swell when r is 55..59 (1.40 at 59); below 11 they turn pink and
    // swell half as much.
    const int s = t / 60, r = t % 60;
    int n = s + 1;
    double scale = 1;
    if (n > 99) {
        n = 99;
    } else if (n < 6) {
        SetDrawBright(255, 64, 64);
        if (r > 54) scale = 1 + (r - 54) * 0.08;
    } else if (n < 11) {
        SetDrawBright(255, 128, 128);
        if (r > 54) scale = 1 + (r - 54) * 0.04;
    }
    DrawRotaGraph(timer_units_x, timer_y, scale, 0, img.num01[n % 10], TRUE, FALSE);
    DrawRotaGraph(timer_tens_x, timer_y, scale, 0, img.num01[(n / 10) % 10], TRUE, FALSE);
    SetDrawBright(255, 255, 255);
}
}  // namespace

void graph_hp() {
    if (!boss.flag || play.stage < 0 || play.stage > 3) return;
    if (boss.kind < 0 || boss.kind > 6) {
        printfDx("boss.kind違反\n");
        return;
    }
    // This check guards the division by hp_max below.
    if (boss.hp_max == 0) {
        printfDx("graph_hp内0除算\n");
        return;
    }
    int mark = -1;
    // On a shared normal bar, mark is the next attack's HP, and shotkind must leave a next entry
    // to read. Spell bars set mark so high that every column takes the spell colour; other bars
    // use -1, so no column does.
    if (boss.shottype == ATTACK_NORMAL_SHARED) {
        if (boss.shotkind < 0 || boss.shotkind >= attack_count(play.stage) - 1) {
            printfDx("boss.shotkind違反\n");
            return;
        }
        mark = boss_sched.hp[boss.shotkind + 1];
    } else if (boss.shottype >= 2) {
        mark = 99999999;
    }
    // The part of a type-1 bar that belongs to the next card shows in the spell colour.
    if (boss.hp > 0) {
        // For example, hp 53000 of hp_max 106000 gives w = 171.5, which draws columns 0..171.
        const double w = static_cast<double>(boss.hp) * bar_w / boss.hp_max + 1;
        for (int i = 0; i < w; i++) {
            // This maps each column back to the HP it stands for, using 64-bit arithmetic.
            const long long at = static_cast<long long>(i) * boss.hp_max / (bar_w + 1);
            DrawGraph(bar_x + i, bar_y, at > mark ? img.hp : img.hp_sp, TRUE);
        }
    }
    // Past its list the boss stands idle (a practised card is over): no time counts down.
    if (boss.shotkind < attack_count(play.stage)) graph_timer();
    DrawGraph(label_x, label_y, img.mini_name[boss.kind], TRUE);
    for (int i = 0; i < boss.spell_left; i++)
        DrawGraph(star_x + star_step * i, star_y, img.star, TRUE);
    // The star for the latest bonus fades by 25 alpha per count, grows by 0.2 and drifts 0.9 px,
    // starting just past the remaining stars.
    if (boss.bonus_show > 0 && boss.spell_left >= 0) {
        const int c = boss.bonus_show_cnt;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255 - 25 * c);
        DrawRotaGraphF(static_cast<float>(41 + 0.9 * c + star_step * boss.spell_left),
                       static_cast<float>(42 + 0.9 * c), 1 + 0.2 * c, 0, img.star, TRUE, FALSE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}
