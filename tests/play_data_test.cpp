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

// A card's four difficulty versions are numbered together (card n of difficulty d shows
// 4n + d + 1), the Extra stage's cards follow the last of them: every number from 1 up is shown
// exactly once.
TEST(PlayData, SpellCardsAreNumberedWithTheirDifficultyVersionsTogether) {
    const int main_cards = spell_card_count(0), extra_cards = spell_card_count(4);
    std::vector<int> seen(4 * main_cards + extra_cards + 1, 0);
    for (int d = 0; d <= 4; d++)
        for (int n = 0; n < spell_card_count(d); n++) {
            const int no = spell_display_no(d, n);
            ASSERT_GE(no, 1) << d << "/" << n;
            ASSERT_LT(no, static_cast<int>(seen.size())) << d << "/" << n;
            seen[no]++;
        }
    for (size_t no = 1; no < seen.size(); no++) EXPECT_EQ(seen[no], 1) << "No." << no;
    EXPECT_EQ(spell_display_no(0, 0), 1);
    EXPECT_EQ(spell_display_no(3, 0), 4);
    EXPECT_EQ(spell_display_no(0, 1), 5);
    EXPECT_EQ(spell_display_no(4, 0), 4 * main_cards + 1);
}

// Page 1 lists the first ten cards, page 2 the rest: together every card once, in order.
TEST(PlayData, PagesListTenCardsThenTheRest) {
    for (int d = 0; d <= 4; d++) {
        int first1 = -1, count1 = -1, first2 = -1, count2 = -1;
        spell_page(d, 1, &first1, &count1);
        spell_page(d, 2, &first2, &count2);
        EXPECT_EQ(first1, 0) << d;
        EXPECT_EQ(count1, 10) << d;
        EXPECT_EQ(first2, 10) << d;
        EXPECT_EQ(count2, spell_card_count(d) - 10) << d;
    }
    int first = -1, count = -1;
    spell_page(1, 0, &first, &count);
    EXPECT_EQ(count, 0) << "the ranking page lists no cards";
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
