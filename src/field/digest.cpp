// A fingerprint of every play-field record, and a reset for tests.
//
// The fingerprint walks the records field by field (the lists below, in declaration order), so
// the padding between fields never enters it and a record may be made any ordinary way. A field
// added to a record must be added to its list: the member counts are checked at compile time.
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/boss.h"
#include "field/bomb.h"
#include "field/camera.h"
#include "field/effect.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/laser.h"
#include "field/play.h"
#include "field/player.h"
#include "field/pshot.h"

namespace {

// The fields of each hashed record, in declaration order.
template <class F>
auto fields(F f, const play_t& r) {
    // Each overload passes every field of one record type to f in declaration order and returns
    // what f returns; fnv_t feeds the fields to the hash, and count_t only counts them.
    return f(r.frame, r.stage_cnt, r.rand_count, r.seed, r.back_bright, r.back_bright_step, r.life,
             r.bomb, r.power, r.graze, r.point, r.point_sub, r.stage, r.difficult, r.extend_n,
             r.clear_flag, r.clear_cnt, r.hit_flag, r.score_add, r.score_ring, r.hiscore, r.score,
             r.button, r.talk_flag, r.talk_n, r.talk_cnt, r.talk_frame, r.text, r.ending_cnt,
             r.rank);
}
template <class F>
auto fields(F f, const pl_t& r) {
    return f(r.state, r.kind, r.cnt, r.shot_cnt, r.shot_state, r.bomb_flag, r.bomb_cnt, r.bomb_kind,
             r.slow, r.slow_cnt, r.drc, r.invincible, r.invincible_cnt, r.opt_flag, r.img_cnt,
             r.bank, r.respawn_cnt, r.top_fade, r.corner_fade, r.x, r.y, r.hit_x, r.hit_y, r.hist_x,
             r.hist_y, r.opt_x, r.opt_y, r.bomb_angle);
}
template <class F>
auto fields(F f, const pshot_t& r) {
    return f(r.flag, r.kind, r.cnt, r.fade_cnt, r.power, r.by, r.target, r.x, r.y, r.angle,
             r.speed);
}
template <class F>
auto fields(F f, const bomb_orb_t& r) {
    return f(r.flag, r.power, r.state, r.x, r.y, r.r);
}
template <class F>
auto fields(F f, const enemy_effect_t& r) {
    return f(r.flag, r.kind, r.alpha, r.state, r.x, r.y, r.angle, r.scale);
}
template <class F>
auto fields(F f, const enemy_t& r) {
    return f(r.flag, r.kind, r.cnt, r.pattern, r.drc, r.hp, r.muteki_cnt, r.item_n, r.img_cnt,
             r.shot_time, r.shot_kind, r.x, r.y, r.angle, r.speed, r.param, r.effect);
}
template <class F>
auto fields(F f, const bullet_t& r) {
    return f(r.flag, r.kind, r.cnt, r.appear_cnt, r.color, r.state, r.graze, r.erase_cnt, r.work,
             r.spin, r.x, r.y, r.angle, r.speed);
}
template <class F>
auto fields(F f, const eshot_t& r) {
    // Nested records such as r.bullet are expanded through their own lists, so every record type
    // reachable from a hashed record needs an overload here, or fnv_t::add fails to compile.
    return f(r.flag, r.kind, r.cnt, r.by, r.persist, r.var, r.bullet);
}
template <class F>
auto fields(F f, const boss_t& r) {
    return f(r.flag, r.kind, r.cnt, r.hp, r.hp_max, r.time, r.wait, r.wait_cnt, r.spell_cnt,
             r.shotkind, r.spell_left, r.shottype, r.erase, r.invincible, r.state, r.bomb_guard,
             r.wide, r.wide_cnt, r.bonus, r.bonus_max, r.bonus_show, r.bonus_show_cnt,
             r.bonus_award, r.x, r.y, r.name, r.move_flag, r.move_cnt, r.move_time, r.move_vx,
             r.move_vy, r.move_ax, r.move_ay, r.move_x0, r.move_y0);
}
template <class F>
auto fields(F f, const boss_sched_t& r) {
    return f(r.mid_frame, r.boss_frame, r.first, r.hp, r.time, r.type);
}
template <class F>
auto fields(F f, const bshot_t& r) {
    return f(r.flag, r.cnt, r.draw_mode, r.var, r.bullet);
}
template <class F>
auto fields(F f, const familiar_t& r) {
    return f(r.flag, r.kind, r.cnt, r.id, r.no_clip, r.follow, r.x, r.y, r.angle, r.speed);
}
template <class F>
auto fields(F f, const laser_spark_t& r) {
    return f(r.flag, r.cnt, r.color, r.x, r.y, r.scale);
}
template <class F>
auto fields(F f, const laser_t& r) {
    return f(r.flag, r.kind, r.cnt, r.color, r.tag, r.graze_cnt, r.dying, r.no_clip, r.angle,
             r.speed, r.length, r.width, r.hit_width, r.x, r.y, r.corner, r.spark);
}
template <class F>
auto fields(F f, const item_t& r) {
    return f(r.flag, r.kind, r.cnt, r.home, r.x, r.y, r.angle, r.vy, r.home_speed);
}
template <class F>
auto fields(F f, const star_t& r) {
    return f(r.flag, r.cnt, r.x, r.y, r.speed);
}
template <class F>
auto fields(F f, const score_pop_t& r) {
    return f(r.flag, r.color, r.cnt, r.value, r.alpha, r.x, r.y);
}
template <class F>
auto fields(F f, const effect_t& r) {
    return f(r.flag, r.kind, r.cnt, r.color, r.alpha, r.param, r.x, r.y, r.angle, r.scale, r.aux);
}
template <class F>
auto fields(F f, const mes_t& r) {
    return f(r.flag, r.kind, r.cnt, r.alpha, r.image, r.x, r.y, r.scale);
}
template <class F>
auto fields(F f, const camera_t& r) {
    return f(r.active, r.cnt, r.alpha, r.caught, r.photo, r.shot, r.x, r.y);
}
template <class F>
auto fields(F f, const shake_t& r) {
    return f(r.flag, r.cnt, r.duration, r.amp, r.shake_x, r.shake_y);
}

// How many members an aggregate has: the longest list of one-element braced initialisers it
// accepts (a braced initialiser fills exactly one member, an array member included).
struct any_t {
    // Declared but never defined: it appears only inside an unevaluated requires-expression, where
    // it converts to whatever type the next member needs.
    template <class T>
    operator T() const;
};
template <class T, class... A>
constexpr size_t member_count() {
    // Asks whether T still accepts one more braced member. Each success adds an any_t and
    // recurses, and the first failure returns the count so far. A record with three scalar members
    // accepts three braced initialisers but not a fourth, which gives 3.
    if constexpr (requires { T{{A{}}..., {any_t{}}}; })
        return member_count<T, A..., any_t>();
    else
        return sizeof...(A);
}

// Returns its argument count as a type, so decltype of a fields() call gives the number of listed
// fields at compile time without evaluating anything.
struct count_t {
    template <class... A>
    std::integral_constant<size_t, sizeof...(A)> operator()(const A&...) const {
        return {};
    }
};

template <class T>
constexpr bool listed_whole() {
    using n = decltype(fields(count_t{}, std::declval<const T&>()));
    // Only the counts are compared. A field left out or listed twice makes them differ, but a list
    // with fields out of order, or with one field swapped for another, still passes.
    return n::value == member_count<T>();
}

static_assert(listed_whole<play_t>() && listed_whole<pl_t>() && listed_whole<pshot_t>() &&
                  listed_whole<bomb_orb_t>() && listed_whole<enemy_effect_t>() &&
                  listed_whole<enemy_t>() && listed_whole<bullet_t>() && listed_whole<eshot_t>() &&
                  listed_whole<boss_t>() && listed_whole<boss_sched_t>() &&
                  listed_whole<bshot_t>() && listed_whole<familiar_t>() &&
                  listed_whole<laser_spark_t>() && listed_whole<laser_t>() &&
                  listed_whole<item_t>() && listed_whole<star_t>() && listed_whole<score_pop_t>() &&
                  listed_whole<effect_t>() && listed_whole<mes_t>() && listed_whole<camera_t>() &&
                  listed_whole<shake_t>(),
              "a hashed record has a field missing from its list above");

// 64-bit FNV-1a over the bytes of each field in turn.
struct fnv_t {
    // The FNV 64-bit offset basis; with no bytes added, the digest is this value.
    uint64_t h = 1469598103934665603ull;

    template <class T>
    void add(const T& v) {
        // Arrays are walked element by element and records through their fields() list. Only
        // arithmetic values reach the byte loop, so padding bytes are never read.
        if constexpr (std::is_array_v<T>) {
            for (const auto& e : v) add(e);
        } else if constexpr (std::is_class_v<T>) {
            fields([this](const auto&... f) { (add(f), ...); }, v);
        } else {
            // An enum, a pointer or any other non-arithmetic field stops compilation here instead
            // of being hashed by its bytes.
            static_assert(std::is_arithmetic_v<T>);
            // Bytes are taken in memory order, so the digest depends on the platform's byte order
            // and type sizes. For a double, 0.0 and -0.0 also hash differently.
            const unsigned char* b = reinterpret_cast<const unsigned char*>(&v);
            for (size_t i = 0; i < sizeof v; i++) {
                h ^= b[i];
                // The FNV 64-bit prime; the unsigned product wraps modulo 2^64.
                h *= 1099511628211ull;
            }
        }
    }
};

}  // namespace

// The records are hashed in this fixed order, and moving a call changes every digest. Pools such
// as effect and enemy are hashed slot by slot, including slots whose flag is 0, so values left in
// a freed slot still count.
uint64_t field_digest() {
    fnv_t f;
    f.add(play);
    f.add(pl);
    f.add(pshot);
    f.add(bomb_orb);
    f.add(enemy);
    f.add(eshot);
    f.add(boss);
    f.add(boss_sched);
    f.add(bshot);
    f.add(familiar);
    f.add(laser);
    f.add(item);
    f.add(star);
    f.add(score_pop);
    f.add(effect);
    f.add(mes);
    f.add(camera);
    f.add(shake);
    return f.h;
}

// Zeroes the records so that runs started this way begin from the same digest. item_point_count is
// reset here but is not part of the digest.
void field_reset_for_tests() {
    std::memset(&play, 0, sizeof play);
    std::memset(&pl, 0, sizeof pl);
    std::memset(&camera, 0, sizeof camera);  // a picture of an earlier kit is not released
    field_objects_clear();
    std::memset(&boss_sched, 0, sizeof boss_sched);
    std::memset(mes, 0, sizeof mes);
    item_point_count = 0;
    enemy_reset_for_tests();  // also the stage schedule
}
