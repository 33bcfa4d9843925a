// Pictures, not checks: a walk through the menu screens, a card's end and the clear bonus,
// saving each screen as a BMP to look at after a drawing change. Disabled; run it with
//   TIDEGATE_SCENARIO_SHOTS=DIR ./tidegate_tests --gtest_also_run_disabled_tests \
//     --gtest_filter='DISABLED_ScreensTour.*'
// (without the variable it walks the screens on the null back end and saves nothing).
#include <gtest/gtest.h>

#include <cstring>

#include "boss/boss_control.h"
#include "core/boss.h"
#include "core/save.h"
#include "game_run_fixture.h"
#include "records/score_file.h"
#include "records/spell_record.h"
#include "story/spell_fight.h"

namespace {

// Adds two helpers to GameRunTest: one picks an entry on the title screen, the other fills play
// records so that the list screens have rows to draw.
class ScreensTourBase : public GameRunTest {
  protected:
    // From the title, the entry `mode` chosen.
    void enter(int mode) {
        // Setting the cursor field directly and then confirming with Z reaches an entry without
        // stepping the cursor through the title list.
        game.mode = mode;
        tap(KEY_INPUT_Z);
    }
    void meet_cards(int chara, int difficult, int n) {
        for (int i = 0; i < n; i++) {
            // For n = 4, the challenge counts are 3, 4, 5, 6 and the captures are 0, 1, 2, 0, so
            // the rows do not all look the same.
            score_data.spell_challenge[chara][difficult][i] = 3 + i;
            score_data.spell_capture[chara][difficult][i] = i % 3;
        }
    }
};
using DISABLED_ScreensTour = ScreensTourBase;

TEST_F(DISABLED_ScreensTour, KeyConfig) {
    enter(7);
    ASSERT_EQ(phase, PHASE_OPTIONS);
    game.option_sel = 3;
    tap(KEY_INPUT_Z);
    ASSERT_EQ(phase, PHASE_KEYCONF);
    shot("keyconf");
}

TEST_F(DISABLED_ScreensTour, PlayData) {
    meet_cards(0, 1, 4);
    enter(6);
    ASSERT_EQ(phase, PHASE_PLAY_DATA);
    shot("playdata_ranking");
    tap(KEY_INPUT_Z, 2);
    shot("playdata_spells1");
}

TEST_F(DISABLED_ScreensTour, SpellPractice) {
    meet_cards(0, 1, 17);
    for (int i = 0; i < 17; i++) spell_record.card[0][1][i] = {20 + i, i, 1000 * i};
    enter(3);
    ASSERT_EQ(phase, PHASE_SPELL_DIFFICULTY);
    game.spell_difficult_sel = 1;
    tap(KEY_INPUT_Z);
    game.chara_sel = 0;
    tap(KEY_INPUT_Z);
    ASSERT_EQ(phase, PHASE_SPELL_LIST);
    shot("spell_list_top");
    game.spell_sel = 0;
    tap(KEY_INPUT_UP, 10);
    shot("spell_list_bottom");
    game.spell_sel = 5;
    tap(KEY_INPUT_Z, 1);
    // This waits at most 200 frames for the fight to begin and the boss's wait to reach zero, so a
    // stuck transition cannot hang the walk.
    for (int i = 0; i < 200 && (phase != PHASE_GAME || boss.wait); i++) wait(1);
    wait(120);
    // The next two shots are named as a failed card once the bonus is zeroed.
    boss.bonus = 0;
    wait(30);
    shot("spell_failed_settling");
    // Ten frames past SPELL_FIGHT_SETTLE, so the settling part is over before the result is shot.
    wait(SPELL_FIGHT_SETTLE + 10);
    shot("spell_failed_result");
}

TEST_F(DISABLED_ScreensTour, ReplayLists) {
    enter(4);
    ASSERT_EQ(phase, PHASE_REPLAY_LIST);
    shot("replay_list");
    // Forcing the post-game phase and the save state opens the save list without playing a game.
    phase = PHASE_POST_GAME;
    game.state = GAME_LIVE;
    save.state = 1;
    wait(3);
    shot("save_replay_list");
}

TEST_F(DISABLED_ScreensTour, HeroineSelect) {
    enter(0);
    tap(KEY_INPUT_Z);
    ASSERT_EQ(phase, PHASE_CHARA);
    game.chara_sel = 0;
    wait(2);
    shot("chara0");
    tap(KEY_INPUT_RIGHT, 2);
    shot("chara1");
    tap(KEY_INPUT_RIGHT, 2);
    shot("chara2");
}

TEST_F(DISABLED_ScreensTour, MusicRoom) {
    enter(5);
    ASSERT_EQ(phase, PHASE_MUSIC_ROOM);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_DOWN, 2);
    shot("music_locked_row");
}

TEST_F(DISABLED_ScreensTour, CardEndBanner) {
    meet_cards(0, 0, 17);
    game.chara_sel = 0;
    game.spell_difficult_sel = 0;
    game.spell_sel = 10;
    spell_record_keep_in_memory(true);
    ASSERT_TRUE(spell_fight_prepare());
    for (int i = 0; i < 200 && (phase != PHASE_GAME || boss.wait); i++) wait(1);
    wait(150);
    shot("banner_rest");
    // Zeroing the boss's hp ends the card; the loop after it waits up to ten frames for the banner
    // to appear.
    boss.hp = 0;
    for (int i = 0; i < 10 && !boss.bonus_show; i++) wait(1);
    for (int cb : {1, 3, 6, 10}) {
        while (boss.bonus_show && boss.bonus_show_cnt < cb) wait(1);
        shot(("banner_end_" + std::to_string(cb)).c_str());
    }
}

}  // namespace

namespace {
TEST_F(DISABLED_ScreensTour, ClearBonusCaption) {
    enter(0);
    tap(KEY_INPUT_Z);
    tap(KEY_INPUT_Z, 5);
    ASSERT_EQ(phase, PHASE_GAME);
    // These values are set by hand so that the caption has lives, bombs, points and a score to
    // show, starting 50 frames before the shot from a clear count of 295.
    play.stage = 2;
    play.life = 3;
    play.bomb = 5;
    play.point = 100000;
    play.score = 10000000;
    play.clear_flag = 1;
    play.clear_cnt = 295;
    wait(50);
    shot("clear_bonus");
}
}  // namespace
