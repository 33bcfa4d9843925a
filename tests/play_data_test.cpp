// The play-data screen: play time as shown, the numbers the spell cards are shown with, which
// cards each page lists, and how the pages and cursors move.
#include "records/play_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/loop.h"
#include "assets/sound.h"
#include "boss/catalogue.h"
#include "core/game.h"
#include "core/play.h"
#include "input/input.h"
#include "menu/menu.h"
#include "platform/kit.h"
#include "records/score_file.h"

namespace {

TEST(PlayData, PlayTimeAsHoursMinutesSecondsEndingInOneColumn) {
    struct case_t {
        uint32_t frames;
        const char* text;
        int x;
    };
    const case_t cases[] = {
        {0, "0:00:00", 346},
        {59, "0:00:00", 346},
        {60 * (3600 + 61), "1:01:01", 346},
        {2159999, "9:59:59", 346},
        {2160000, "10:00:00", 337},
        {21599999, "99:59:59", 337},
        {21600000, "100:00:00", 328},
        {216000000, "1000:00:00", 319},
        {4294967295u, "19884:06:28", 319},
    };
    for (const case_t& c : cases) {
        char s[32];
        EXPECT_EQ(format_play_time(c.frames, s, sizeof s), c.x) << c.frames;
        EXPECT_STREQ(s, c.text);
    }
}

// A game still running when the program ends (its window closed, a signal, the frame limit of a
// headless run) counts its frames as play time, as leaving it by the pause menu does.
TEST(PlayData, AGameCutShortByTheProgramsEndCountsItsPlayTime) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("tidegate_cut_short_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data", dir / "data");
    fs::create_directory_symlink(fs::path(TIDEGATE_GAME_DIR) / "data_s", dir / "data_s");
    fs::current_path(dir);
    std::string args[] = {"tidegate", "--headless", "--no-draw", "--start", "1,1,0", "--frames",
                          "400"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(program_main(static_cast<int>(argv.size()), argv.data()), 0);
    kit_select_backend(KIT_BACKEND_WINDOW);
    score_keep_in_memory(false);  // as the other tests expect the score file
    fs::current_path(old);
    fs::remove_all(dir);
    EXPECT_EQ(game.state, GAME_LIVE);
    EXPECT_GT(play.frame, 300);
    EXPECT_EQ(score_data.play_time, static_cast<uint32_t>(play.frame));
}

TEST(PlayData, SpellCardsAreNumberedWithTheirDifficultyVersionsTogether) {
    struct case_t {
        int difficult, spell, shown;
    };
    const case_t cases[] = {{0, 0, 1},   {1, 0, 2},   {3, 0, 4},  {0, 1, 5},  {2, 5, 23},
                            {0, 16, 65}, {3, 16, 68}, {4, 0, 69}, {4, 12, 81}};
    for (const case_t& c : cases)
        EXPECT_EQ(spell_display_no(c.difficult, c.spell), c.shown) << c.difficult << "/" << c.spell;
}

TEST(PlayData, PagesListTenCardsThenTheRest) {
    struct case_t {
        int difficult, page, first, count;
    };
    const case_t cases[] = {
        {0, 1, 0, 10}, {3, 2, 10, 7}, {4, 1, 0, 10}, {4, 2, 10, 3}, {1, 0, 0, 0}};
    for (const case_t& c : cases) {
        int first = -1, count = -1;
        spell_page(c.difficult, c.page, &first, &count);
        EXPECT_EQ(first, c.first) << c.difficult << "/" << c.page;
        EXPECT_EQ(count, c.count) << c.difficult << "/" << c.page;
    }
}

TEST(PlayData, DecideTurnsThePageKeepingCharacterAndDifficulty) {
    std::memset(&game, 0, sizeof game);
    std::memset(se_flag, 0, sizeof se_flag);
    menu_input_reset();
    phase = PHASE_PLAY_DATA;
    game.data_col = 2;
    game.data_row = 4;
    const int pages[4] = {1, 2, 0, 1};
    for (int page : pages) {
        play_data_menu(game.data_col);
        EXPECT_EQ(game.data_page, page);
        EXPECT_EQ(se_flag[SE_YES], 1);
        EXPECT_EQ(game.data_col, 2);
        EXPECT_EQ(game.data_row, 4);
    }
    // Down moves the difficulty with wrap-around, on the same frames as any menu cursor.
    game.button[BTN_DOWN] = 1;
    menu_input();
    play_data_menu(-1);
    EXPECT_EQ(game.data_row, 0);
    play_data_menu(-2);
    EXPECT_EQ(phase, PHASE_TITLE);
    EXPECT_EQ(menu_prev, PHASE_PLAY_DATA);
    EXPECT_EQ(se_flag[SE_NO], 1);
    menu_prev = 0;
}

}  // namespace
