// A fingerprint of every play-field record, and a reset for tests.
#include <cstring>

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

struct fnv_t {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
};

}  // namespace

uint64_t field_digest() {
    fnv_t f;
    f.add(&play, sizeof play);
    f.add(&pl, sizeof pl);
    f.add(pshot, sizeof pshot);
    f.add(bomb_orb, sizeof bomb_orb);
    f.add(enemy, sizeof enemy);
    f.add(eshot, sizeof eshot);
    f.add(&boss, sizeof boss);
    f.add(&boss_sched, sizeof boss_sched);
    f.add(&bshot, sizeof bshot);
    f.add(familiar, sizeof familiar);
    f.add(laser, sizeof laser);
    f.add(item, sizeof item);
    f.add(star, sizeof star);
    f.add(score_pop, sizeof score_pop);
    f.add(effect, sizeof effect);
    f.add(mes, sizeof mes);
    f.add(&camera, sizeof camera);
    f.add(&shake, sizeof shake);
    return f.h;
}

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
