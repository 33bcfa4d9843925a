// The menu frame and the screens that lead into a game: decisions, cancels, the input lock,
// the screen-change animation, the ending shortcut and the idle demo attempt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "core/config.h"
#include "core/fade.h"
#include "core/game.h"
#include "field/play.h"
#include "field/player.h"
#include "input/input.h"
#include "menu/menu.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

namespace {
// One frame of held logical buttons, repeated `frames` times.
struct hold_t {
    // Logical button indices held on each of these frames; frame() treats every index not listed
    // as released.
    std::vector<int> buttons;
    int frames;
};

// Each test starts at the title with the menu, input, fade, play and player globals zeroed, in its
// own empty temporary directory named after the process id and removed again in TearDown.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The title tries to read demo files relative to the working directory: use an empty one.
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_menu_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
        // reset() runs after the directory change so the title starts from the empty directory;
        // the table tests call it again before every case.
        reset();
    }
    void reset() {
        std::memset(key_cnt, 0, sizeof key_cnt);
        std::memset(pad_cnt, 0, sizeof pad_cnt);
        std::memset(se_flag, 0, sizeof se_flag);
        std::memset(&game, 0, sizeof game);
        std::memset(&fade, 0, sizeof fade);
        std::memset(&play, 0, sizeof play);
        std::memset(&pl, 0, sizeof pl);
        // The default assignment of the nine logical buttons to input bits, the same table
        // OptionsTest installs.
        const int defaults[9] = {3, 0, 1, 2, 4, 5, 6, 7, 8};
        std::memcpy(button_bit, defaults, sizeof defaults);
        menu_dir = menu_dir_cnt = menu_decide = menu_decide_cnt = 0;
        menu_prev = menu_anim_cnt = menu_result = 0;
        menu_lock = 0;
        // The difficulty cursor starts at 1; DecisionBlinksThenFadesWhileInputIsIgnored relies on
        // this when it expects 1 before the press of down and 2 after it.
        game.difficult_sel = 1;
        phase = PHASE_TITLE;
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // One menu frame as the main loop runs it: sound requests cleared, live counts advanced.
    void frame(const std::vector<int>& held) {
        // Cleared before each update, so the sound checks see only the requests of this frame.
        std::memset(se_flag, 0, sizeof se_flag);
        for (int k = 0; k < 9; k++) {
            bool on = false;
            for (int b : held) on = on || b == k;
            // A held button counts 1, 2, 3, … on consecutive frames and drops to 0 on the frame it
            // is left out, so a fresh press after a release reads 1 again.
            game.button[k] = on ? game.button[k] + 1 : 0;
        }
        menu_update();
    }
    // Plays the script in order: each entry holds its buttons for its number of frames.
    void run(const std::vector<hold_t>& script) {
        for (const hold_t& h : script)
            for (int i = 0; i < h.frames; i++) frame(h.buttons);
    }
    fs::path old_, dir_;
};

// One table row: put the menu on a screen with a cursor and mode, play the input, then check the
// screen, cursor, sound and leaving animation.
struct screen_case_t {
    const char* name;
    int phase;
    // Points at the game field the screen moves, so one table covers the title (game.mode), the
    // difficulty, character and practice cursors.
    int* cursor;
    int cursor_start;
    int mode;  // game.mode before the input (the kind of game being set up)
    std::vector<hold_t> input;
    int want_phase;
    int want_cursor;
    int want_sound;  // the one menu sound requested on the last frame, 0 for none
    int want_prev;   // screen being left (animation), 0 for none
    // Checked only when want_prev is nonzero: 1 after a decision, 0 after a cancel.
    int want_result;
};

// One-frame presses shared by the tables.
const hold_t shot{{BTN_SHOT}, 1};
const hold_t bomb{{BTN_BOMB}, 1};
const hold_t down{{BTN_DOWN}, 1};
const hold_t right{{BTN_RIGHT}, 1};

// Title rows show that the cursor position picks the next screen: Start goes to difficulty, Extra
// Start to the Extra screen, and so on; game.mode is both the title cursor and the kind of game
// later screens act on.
TEST_F(MenuTest, ScreensDecideCancelAndMove) {
    const screen_case_t cases[] = {
        {"title Start", PHASE_TITLE, &game.mode, 0, 0, {shot},
         PHASE_DIFFICULTY, 0, SE_YES, PHASE_TITLE, 1},
        {"title Extra Start", PHASE_TITLE, &game.mode, 1, 0, {shot},
         PHASE_EXTRA, 1, SE_YES, PHASE_TITLE, 1},
        {"title Practice", PHASE_TITLE, &game.mode, 2, 0, {shot},
         PHASE_PRACTICE_DIFFICULTY, 2, SE_YES, PHASE_TITLE, 1},
        {"title Spell Practice", PHASE_TITLE, &game.mode, 3, 0, {shot},
         PHASE_SPELL_DIFFICULTY, 3, SE_YES, PHASE_TITLE, 1},
        {"title Replay", PHASE_TITLE, &game.mode, 4, 0, {shot},
         PHASE_REPLAY_LIST, 4, SE_YES, PHASE_TITLE, 1},
        {"title Music Room", PHASE_TITLE, &game.mode, 5, 0, {shot},
         PHASE_MUSIC_ROOM, 5, SE_YES, PHASE_TITLE, 1},
        {"title Play data", PHASE_TITLE, &game.mode, 6, 0, {shot},
         PHASE_PLAY_DATA, 6, SE_YES, PHASE_TITLE, 1},
        {"title Options", PHASE_TITLE, &game.mode, 7, 0, {shot},
         PHASE_OPTIONS, 7, SE_YES, PHASE_TITLE, 1},
        {"title cancel jumps to Quit", PHASE_TITLE, &game.mode, 2, 0, {bomb},
         PHASE_TITLE, 8, SE_NO, 0, 0},
        {"title cursor wraps up", PHASE_TITLE, &game.mode, 0, 0, {{{BTN_UP}, 1}},
         PHASE_TITLE, 8, SE_CURSOR, 0, 0},
        {"spell difficulty decide, Extra included", PHASE_SPELL_DIFFICULTY,
         &game.spell_difficult_sel, 4, 3, {shot}, PHASE_CHARA, 4, SE_YES,
         PHASE_SPELL_DIFFICULTY, 1},
        {"spell difficulty cancel keeps Spell Practice", PHASE_SPELL_DIFFICULTY,
         &game.spell_difficult_sel, 1, 3, {bomb}, PHASE_TITLE, 1, SE_NO,
         PHASE_SPELL_DIFFICULTY, 0},
        {"difficulty decide", PHASE_DIFFICULTY, &game.difficult_sel, 3, 0, {shot},
         PHASE_CHARA, 3, SE_YES, PHASE_DIFFICULTY, 1},
        {"difficulty cancel", PHASE_DIFFICULTY, &game.difficult_sel, 2, 0, {bomb},
         PHASE_TITLE, 2, SE_NO, PHASE_DIFFICULTY, 0},
        {"practice difficulty cancel", PHASE_PRACTICE_DIFFICULTY, &game.difficult_sel, 0, 2,
         {bomb}, PHASE_TITLE, 0, SE_NO, PHASE_PRACTICE_DIFFICULTY, 0},
        {"practice difficulty decide", PHASE_PRACTICE_DIFFICULTY, &game.difficult_sel, 0, 2,
         {shot}, PHASE_CHARA, 0, SE_YES, PHASE_PRACTICE_DIFFICULTY, 1},
        {"extra decide", PHASE_EXTRA, &game.mode, 1, 1, {shot},
         PHASE_EXTRA_CHARA, 1, SE_YES, PHASE_EXTRA, 1},
        {"extra cancel keeps Extra Start", PHASE_EXTRA, &game.mode, 1, 1, {bomb},
         PHASE_TITLE, 1, SE_NO, PHASE_EXTRA, 0},
        {"extra cursor does not click", PHASE_EXTRA, &game.mode, 1, 1, {down},
         PHASE_EXTRA, 0, 0, 0, 0},
        {"character moves right", PHASE_CHARA, &game.chara_sel, 2, 0, {right},
         PHASE_CHARA, 0, SE_CURSOR, 0, 0},
        {"character ignores down", PHASE_CHARA, &game.chara_sel, 1, 0, {down},
         PHASE_CHARA, 1, 0, 0, 0},
        {"character cancel to difficulty", PHASE_CHARA, &game.chara_sel, 1, 0, {bomb},
         PHASE_PRACTICE_DIFFICULTY, 1, SE_NO, PHASE_CHARA, 0},
        {"spell practice character cancel", PHASE_CHARA, &game.chara_sel, 1, 3, {bomb},
         PHASE_SPELL_DIFFICULTY, 1, SE_NO, PHASE_CHARA, 0},
        {"character to the spell card list", PHASE_CHARA, &game.chara_sel, 2, 3, {shot},
         PHASE_SPELL_LIST, 2, SE_YES, PHASE_CHARA, 1},
        {"extra character cancel", PHASE_EXTRA_CHARA, &game.chara_sel, 1, 1, {bomb},
         PHASE_EXTRA, 1, SE_NO, PHASE_EXTRA_CHARA, 0},
        {"character to practice", PHASE_CHARA, &game.chara_sel, 2, 2, {shot},
         PHASE_PRACTICE, 2, SE_YES, 0, 0},
        {"character to a game", PHASE_CHARA, &game.chara_sel, 1, 0, {shot},
         PHASE_NEW_GAME, 1, SE_YES, 0, 0},
        {"extra character to a game", PHASE_EXTRA_CHARA, &game.chara_sel, 0, 1, {shot},
         PHASE_NEW_GAME, 0, SE_YES, 0, 0},
        {"practice cancel, no animation", PHASE_PRACTICE, &game.practice_sel, 4, 2, {bomb},
         PHASE_CHARA, 4, SE_NO, 0, 0},
        {"practice moves down", PHASE_PRACTICE, &game.practice_sel, 5, 2, {down},
         PHASE_PRACTICE, 0, SE_CURSOR, 0, 0},
    };
    // Every case starts from reset(), so nothing left by the earlier case carries over.
    for (const screen_case_t& c : cases) {
        reset();
        phase = c.phase;
        // For title rows the cursor is game.mode itself, so the next assignment overwrites this
        // one: "title Extra Start" sets mode 0 and then cursor 1, leaving mode 1.
        game.mode = c.mode;
        *c.cursor = c.cursor_start;
        run(c.input);
        EXPECT_EQ(phase, c.want_phase) << c.name;
        EXPECT_EQ(*c.cursor, c.want_cursor) << c.name;
        // Each of the four sound slots must be 1 exactly when it is the expected one and 0
        // otherwise.
        for (int slot : {SE_PSHOT, SE_CURSOR, SE_YES, SE_NO})
            EXPECT_EQ(se_flag[slot], slot == c.want_sound ? 1 : 0) << c.name << " slot " << slot;
        EXPECT_EQ(menu_prev, c.want_prev) << c.name;
        // menu_anim_cnt 1 means the leaving animation began on this very frame.
        if (c.want_prev != 0) {
            EXPECT_EQ(menu_result, c.want_result) << c.name;
            EXPECT_EQ(menu_anim_cnt, 1) << c.name;
        }
        // No row may quit; quitting is covered by its own tests.
        EXPECT_EQ(game.quit, 0) << c.name;
    }
}

// The decision that starts play sets up the game from the selections. Practice rows trace the
// pattern: practice_sel 0 and 1 give stage 0, 2 and 3 give stage 1, 4 and 5 give stage 2, and the
// odd ones also set a stage count (7390, 9705, 5780); practice gives power 400 except Stage 1,
// which gives 0. The Extra row ignores difficult_sel 1 and yields difficulty 4, stage 3, power
// 100.
TEST_F(MenuTest, GamesAreSetUpAsChosen) {
    struct game_case_t {
        const char* name;
        int phase, mode, difficult_sel, chara_sel, practice_sel;
        int want_difficult, want_stage, want_stage_cnt, want_power;
    };
    const game_case_t cases[] = {
        {"normal game", PHASE_CHARA, 0, 3, 2, 0, 3, 0, 0, 0},
        {"Extra game", PHASE_EXTRA_CHARA, 1, 1, 1, 0, 4, 3, 0, 100},
        {"practice Stage 1", PHASE_PRACTICE, 2, 0, 0, 0, 0, 0, 0, 0},
        {"practice Stage 1 Boss", PHASE_PRACTICE, 2, 2, 1, 1, 2, 0, 7390, 400},
        {"practice Stage 2", PHASE_PRACTICE, 2, 1, 2, 2, 1, 1, 0, 400},
        {"practice Stage 2 Boss", PHASE_PRACTICE, 2, 3, 0, 3, 3, 1, 9705, 400},
        {"practice Stage 3", PHASE_PRACTICE, 2, 0, 1, 4, 0, 2, 0, 400},
        {"practice Stage 3 Boss", PHASE_PRACTICE, 2, 2, 2, 5, 2, 2, 5780, 400},
    };
    for (const game_case_t& c : cases) {
        reset();
        phase = c.phase;
        game.mode = c.mode;
        game.difficult_sel = c.difficult_sel;
        game.chara_sel = c.chara_sel;
        game.practice_sel = c.practice_sel;
        // Leftovers of an earlier game must not survive the set-up.
        play.score = 12345;
        play.clear_flag = 1;
        pl.x = 99;
        frame({BTN_SHOT});
        EXPECT_EQ(phase, PHASE_NEW_GAME) << c.name;
        EXPECT_EQ(game.state, GAME_LIVE) << c.name;
        EXPECT_EQ(game.mode, c.mode) << c.name;
        EXPECT_EQ(pl.kind, c.chara_sel) << c.name;
        EXPECT_EQ(play.difficult, c.want_difficult) << c.name;
        EXPECT_EQ(play.stage, c.want_stage) << c.name;
        EXPECT_EQ(play.stage_cnt, c.want_stage_cnt) << c.name;
        EXPECT_EQ(play.power, c.want_power) << c.name;
        EXPECT_EQ(play.score, 0u) << c.name;
        EXPECT_EQ(play.clear_flag, 0) << c.name;
        EXPECT_EQ(pl.x, 0) << c.name;
        // Entering a game has no leaving animation, as the "to a game" rows of the screen table
        // also show.
        EXPECT_EQ(menu_prev, 0) << c.name;
    }
}

// After Start the difficulty screen shows the title leaving: the counter is 1 on the decision
// frame and climbs one per frame.
TEST_F(MenuTest, DecisionBlinksThenFadesWhileInputIsIgnored) {
    frame({BTN_SHOT});  // Start
    ASSERT_EQ(phase, PHASE_DIFFICULTY);
    // 12 frames of blink and 12 of fade: the held down arrow does nothing meanwhile.
    for (int i = 0; i < 24; i++) {
        frame({BTN_DOWN});
        EXPECT_EQ(menu_prev, PHASE_TITLE) << i;
        // The i-th frame after the decision reads i + 2, so the last of the 24 reads 25 = 1 + 12
        // blink + 12 fade.
        EXPECT_EQ(menu_anim_cnt, i + 2) << i;
    }
    // The animation is over, yet down, held since before it ended, still does not move the cursor;
    // only the fresh press after the empty frame moves it from 1 to 2.
    frame({BTN_DOWN});
    EXPECT_EQ(menu_prev, 0);
    EXPECT_EQ(game.difficult_sel, 1);
    frame({});
    frame({BTN_DOWN});
    EXPECT_EQ(game.difficult_sel, 2);
}

// A cancel has no blink: the leaving screen stays for 12 more frames after the cancel frame, then
// menu_prev and the counter go back to 0, half the length of a decision's 24.
TEST_F(MenuTest, CancelOnlyFades) {
    phase = PHASE_DIFFICULTY;
    frame({BTN_BOMB});
    ASSERT_EQ(phase, PHASE_TITLE);
    for (int i = 0; i < 12; i++) frame({});
    EXPECT_EQ(menu_prev, PHASE_DIFFICULTY);
    frame({});
    EXPECT_EQ(menu_prev, 0);
    EXPECT_EQ(menu_anim_cnt, 0);
}

// Holding shot for 40 frames moves only one screen; the decision on the next screen needs a
// release first.
TEST_F(MenuTest, HeldDecideDoesNotCarryIntoTheNextScreen) {
    for (int i = 0; i < 40; i++) frame({BTN_SHOT});
    EXPECT_EQ(phase, PHASE_DIFFICULTY);
    frame({});
    frame({BTN_SHOT});
    EXPECT_EQ(phase, PHASE_CHARA);
}

// Each locked frame ignores input and lowers menu_lock by one: 3 becomes 2, 1, 0.
TEST_F(MenuTest, LockIgnoresFramesAndCountsDown) {
    menu_lock = 3;
    for (int i = 0; i < 3; i++) {
        frame({BTN_SHOT});
        EXPECT_EQ(phase, PHASE_TITLE);
        EXPECT_EQ(menu_lock, 2 - i);
    }
    // Shot was held through the lock, so a release is needed before the fresh press that decides.
    frame({});
    frame({BTN_SHOT});
    EXPECT_EQ(phase, PHASE_DIFFICULTY);
}

// The first cancel on the title moves the cursor to the Quit entry (8); a second fresh cancel
// there quits, and that frame requests no cancel sound.
TEST_F(MenuTest, CancellingTwiceQuits) {
    game.mode = 1;
    frame({BTN_BOMB});
    EXPECT_EQ(game.mode, 8);
    EXPECT_EQ(game.quit, 0);
    frame({});
    frame({BTN_BOMB});
    EXPECT_EQ(game.quit, 1);
    EXPECT_EQ(se_flag[SE_NO], 0);
}

TEST_F(MenuTest, QuitEntryQuitsWithoutASound) {
    game.mode = 8;
    frame({BTN_SHOT});
    EXPECT_EQ(game.quit, 1);
    EXPECT_EQ(se_flag[SE_YES], 0);
}

// The shortcut needs E, N and D together; with D up, shot decides as usual even though E and N are
// held.
TEST_F(MenuTest, EndShortcutStartsTheEndingTransitionAndLocks) {
    key_cnt[KEY_INPUT_E] = key_cnt[KEY_INPUT_N] = 5;
    frame({BTN_SHOT});  // not yet: D is missing, so the decision goes through
    EXPECT_EQ(phase, PHASE_DIFFICULTY);
    // The first half left the menu on the difficulty screen, so it starts over from the title.
    reset();
    key_cnt[KEY_INPUT_E] = key_cnt[KEY_INPUT_N] = key_cnt[KEY_INPUT_D] = 1;
    // With all three held, this frame starts a fade with the listed target and timings and a
    // 180-frame lock instead of deciding.
    frame({BTN_SHOT});
    EXPECT_EQ(phase, PHASE_TITLE);  // nothing else happens that frame
    EXPECT_EQ(menu_prev, 0);
    EXPECT_EQ(se_flag[SE_YES], 0);
    EXPECT_EQ(fade.flag, 1);
    EXPECT_EQ(fade.target, 91);
    EXPECT_EQ(fade.out, 180);
    EXPECT_EQ(fade.in, 80);
    EXPECT_EQ(fade.hold, 30);
    EXPECT_EQ(menu_lock, 180);
    EXPECT_EQ(menu_decide_cnt, 2);  // the input was reset
}

// Frames without input are counted: 100 + 1 + 200 + 1 + 598 = 900, and neither the press of down
// nor the cancel restarts the count.
TEST_F(MenuTest, IdleTitleTriesTheDemoAfter901FramesEvenAfterCursorMoves) {
    for (int i = 0; i < 100; i++) frame({});
    frame({BTN_DOWN});
    for (int i = 0; i < 200; i++) frame({});
    frame({BTN_BOMB});  // a cancel only moves the cursor: the count goes on
    for (int i = 0; i < 598; i++) frame({});
    EXPECT_EQ(game.idle, 900);
    frame({});
    EXPECT_EQ(game.idle, 901);
    // Frame 902 tries to read a demo; none can be read here, so the title stays and retries.
    for (int i = 0; i < 5; i++) {
        frame({});
        EXPECT_EQ(phase, PHASE_TITLE);
        EXPECT_EQ(game.idle, 901);
        EXPECT_EQ(game.state, GAME_MENUS);
    }
    // A decision sets the count back to 0.
    frame({BTN_SHOT});  // a decision resets the count
    EXPECT_EQ(game.idle, 0);
}
}  // namespace

namespace {
// menu_fade_alpha(base, 1) is the alpha of the screen being left. After a decision it keeps base
// for 12 frames and then fades over 12; after a cancel it fades from the first frame. The tabled
// values match base − base·k/12 for k fade steps: after a decision, count 13 is k = 1, giving 255
// − 21 = 234; count 18 is k = 6, giving 255 − 127 = 128, and 180 − 90 = 90.
TEST(MenuLeavingForm, FadeAlphaAndBlink) {
    struct fade_case_t {
        int result, cnt, base, want;
    };
    const fade_case_t cases[] = {
        {1, 1, 255, 255}, {1, 12, 255, 255}, {1, 13, 255, 234}, {1, 18, 255, 128},
        {1, 24, 255, 0},  {1, 25, 255, 0},   {0, 1, 255, 234},  {0, 6, 255, 128},
        {0, 12, 255, 0},  {0, 13, 255, 0},   {0, 6, 180, 90},   {1, 18, 180, 90},
    };
    for (const fade_case_t& c : cases) {
        menu_result = c.result;
        menu_anim_cnt = c.cnt;
        EXPECT_EQ(menu_fade_alpha(c.base, 1), c.want) << c.result << " " << c.cnt;
        EXPECT_EQ(menu_fade_alpha(c.base, 0), c.base);  // the current screen never fades
    }
    menu_result = 1;
    // The leaving screen alternates every two frames: dark at counts 0 and 1, light at 2 and 3,
    // dark at 4 and 5.
    const bool dark[6] = {true, true, false, false, true, true};
    for (int cnt = 0; cnt < 6; cnt++) {
        menu_anim_cnt = cnt;
        EXPECT_EQ(menu_blink_dark(1), dark[cnt]) << cnt;
        EXPECT_FALSE(menu_blink_dark(0));
    }
    menu_result = 0;  // a cancel never blinks
    menu_anim_cnt = 0;
    EXPECT_FALSE(menu_blink_dark(1));
    menu_anim_cnt = 0;
}
}  // namespace
