// The one JSON line a headless run prints at exit: where the game stands and a digest of the field.
#include "app/summary.h"

#include <cinttypes>

#include "core/boss.h"
#include "core/game.h"
#include "field/field.h"
#include "field/play.h"

void print_summary(FILE* to) {
    std::fprintf(to,
                 "{\"phase\":%d,\"frame\":%d,\"stage\":%d,\"stage_cnt\":%d,\"score\":%" PRIu32
                 ",\"hiscore\":%" PRIu32
                 ",\"life\":%d,\"bomb\":%d,\"power\":%d,\"graze\":%d,\"point\":%d,"
                 "\"rand_count\":%d,\"boss\":%d,\"attack\":%d,\"boss_hp\":%d,"
                 "\"digest\":\"%016" PRIx64 "\"}\n",
                 phase, play.frame, play.stage, play.stage_cnt, play.score, play.hiscore, play.life,
                 play.bomb, play.power, play.graze, play.point, play.rand_count, boss.flag ? 1 : 0,
                 boss.flag ? boss.shotkind : -1, boss.flag ? boss.hp : 0, field_digest());
    std::fflush(to);
}
