// Spell practice and the music room: which cards the list offers, a fight of one card from its
// start to its recorded end, the record file through a real save and reload, damaged files kept
// aside, and which pieces the music room lists.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/sound.h"
#include "boss/catalogue.h"
#include "core/boss.h"
#include "core/file_io.h"
#include "debug_text.h"
#include "game_run_fixture.h"
#include "menu/music_room.h"
#include "records/score_file.h"
#include "records/spell_record.h"
#include "story/spell_fight.h"

namespace fs = std::filesystem;

namespace {

using bytes_t = std::vector<unsigned char>;

bytes_t slurp(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void spit(const char* path, const bytes_t& b) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

TEST(SpellList, ACardIsOfferedOnlyOnceItsHeroineMetItOnThatDifficulty) {
    std::memset(&score_data, 0, sizeof score_data);
    score_data.spell_challenge[0][1][5] = 1;   // Tavel met card 5 on Normal
    score_data.spell_challenge[2][4][12] = 3;  // Kyuna met the Extra stage's last card
    score_data.spell_capture[1][2][0] = 1;     // a capture alone (a damaged count) is no meeting
    struct {
        int chara, difficult, spell;
        bool offered;
    } const cases[] = {
        {0, 1, 5, true},     {0, 2, 5, false},  // the same card on another difficulty
        {1, 1, 5, false},                       // another heroine
        {0, 1, 4, false},                       // never met
        {2, 4, 12, true},    {2, 3, 12, false},  // Extra cards under Extra only
        {2, 4, 13, false},                       // past the Extra stage's 13 cards
        {1, 2, 0, false},    {0, 1, -1, false}, {3, 1, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spell_card_met(c.chara, c.difficult, c.spell), c.offered)
            << c.chara << "," << c.difficult << "," << c.spell;
}

// The list of a difficulty is every spell card its stages fight, once, in the order they are
// fought: the three stages' cards on Easy to Lunatic, the Extra stage's on Extra.
TEST(SpellList, CardsAreListedInPlayOrderAndFoundWhereTheyAreFought) {
    for (int d = 0; d <= 4; d++) {
        SCOPED_TRACE(d);
        int n = 0;
        for (int s = d == 4 ? 3 : 0; s <= (d == 4 ? 3 : 2); s++)
            for (int a = 0; a < attack_count(s); a++) {
                if (spell_id(s, a) < 0) continue;
                int stage = -1, attack = -1;
                ASSERT_TRUE(spell_card_where(d, n, &stage, &attack)) << n;
                EXPECT_EQ(stage, s) << n;
                EXPECT_EQ(attack, a) << n;
                n++;
            }
        EXPECT_EQ(spell_card_count(d), n);
        int stage = 0, attack = 0;
        EXPECT_FALSE(spell_card_where(d, n, &stage, &attack));
        EXPECT_FALSE(spell_card_where(d, -1, &stage, &attack));
    }
    // The first card of each list: the first mid-boss's card, and the Extra mid-boss's.
    int stage = -1, attack = -1;
    ASSERT_TRUE(spell_card_where(1, 0, &stage, &attack));
    EXPECT_EQ(stage * 100 + attack, 1);
    ASSERT_TRUE(spell_card_where(4, 0, &stage, &attack));
    EXPECT_EQ(stage * 100 + attack, 301);
    EXPECT_EQ(spell_card_count(5), 0);
    EXPECT_EQ(spell_card_count(-1), 0);
}

class SpellFightTest : public GameRunTest {
  protected:
    // Starts the fight as --spell does and lets the declaration finish.
    void start(int chara, int difficult, int spell) {
        game.chara_sel = chara;
        game.spell_difficult_sel = difficult;
        game.spell_sel = spell;
        spell_record_keep_in_memory(false);
        ASSERT_TRUE(spell_fight_prepare());
        wait(1);
        ASSERT_EQ(phase, PHASE_GAME);
        for (int i = 0; i < 200 && boss.wait; i++) wait(1);
        ASSERT_EQ(boss.wait, 0);
    }
};

TEST_F(SpellFightTest, TheCardIsDeclaredAtFullStrengthAndEachEndIsRecordedAsItWent) {
    enum { capture, hit, time_out };
    struct {
        const char* name;
        int difficult, spell, how;
        bool captured;
    } const cases[] = {
        {"captured", 1, 5, capture, true},
        {"a hit or a bomb loses it", 1, 5, hit, false},
        {"time-out fails a timed card", 2, 11, time_out, false},
        {"time-out wins a survival card", 4, 9, time_out, true},
    };
    const bytes_t score_before = slurp(score_path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int stage = 0, a = 0;
        ASSERT_TRUE(spell_card_where(c.difficult, c.spell, &stage, &a));
        // The list runs in play order; the records are kept by the card's stable id.
        const int id = spell_card_at(c.difficult, c.spell)->card->id;
        const spell_card_rec_t before = spell_record_of(1, c.difficult, id);
        start(1, c.difficult, c.spell);
        // The card alone, at full strength, the player as a fresh fight has her.
        EXPECT_EQ(play.stage, stage);
        EXPECT_EQ(boss.flag, 1);
        EXPECT_EQ(boss.shotkind, a);
        EXPECT_GE(boss.shottype, 2);
        EXPECT_EQ(boss.hp, boss_sched.hp[a]);
        EXPECT_GT(boss.time, boss_sched.time[a] - 200);
        char name[64] = "";
        spell_name(c.difficult, id, name);
        EXPECT_STREQ(boss.name, name);
        EXPECT_EQ(play.power, 400);
        EXPECT_EQ(play.bomb, 6);
        EXPECT_LE(play.life, 3);
        if (c.how == capture) boss.hp = 0;
        if (c.how == hit) boss.bonus = 0;  // what a hit or a bomb does to the card
        if (c.how == time_out) boss.time = 1;
        wait(2);
        EXPECT_EQ(spell_fight.state, SPELL_FIGHT_ENDED);
        EXPECT_EQ(spell_record_of(1, c.difficult, id).attempts, before.attempts)
            << "nothing is recorded while the field settles";
        wait(SPELL_FIGHT_SETTLE);
        ASSERT_EQ(game.pause, SPELL_RESULT_MENU);
        const spell_card_rec_t after = spell_record_of(1, c.difficult, id);
        EXPECT_EQ(after.attempts, before.attempts + 1);
        EXPECT_EQ(after.captures, before.captures + (c.captured ? 1 : 0));
        EXPECT_EQ(after.best_bonus > 0, c.captured || before.best_bonus > 0);
        EXPECT_EQ(spell_fight.bonus > 0, c.captured);
        // Written once the attempt has ended, and to its own file only.
        spell_record_t on_disk;
        const bytes_t file = slurp(spellprac_path);
        ASSERT_EQ(file.size(), SPELL_RECORD_FILE_SIZE);
        ASSERT_TRUE(spell_record_decode(file.data(), on_disk));
        EXPECT_EQ(on_disk.card[1][c.difficult][id].attempts, after.attempts);
        EXPECT_EQ(slurp(score_path), score_before);
        // Retry starts the same card afresh.
        wait(8);  // the menu fades in before it reads a key
        kit_script_key(KEY_INPUT_Z, 1);
        wait(1);
        kit_script_key(KEY_INPUT_Z, 0);
        wait(2);
        EXPECT_EQ(game.pause, 0);
        EXPECT_EQ(boss.shotkind, a);
        EXPECT_EQ(spell_fight.state, SPELL_FIGHT_CARD);
    }
}

TEST_F(SpellFightTest, BackToListReturnsToTheCardsOfTheSameHeroineAndDifficulty) {
    start(0, 1, 0);
    boss.hp = 0;
    wait(2 + SPELL_FIGHT_SETTLE);
    ASSERT_EQ(game.pause, SPELL_RESULT_MENU);
    wait(8);
    tap(KEY_INPUT_DOWN, 2);
    tap(KEY_INPUT_Z, 40);
    EXPECT_EQ(phase, PHASE_SPELL_LIST);
    EXPECT_EQ(game.state, 0);
    EXPECT_EQ(game.spell_sel, 0);
    EXPECT_EQ(game.spell_difficult_sel, 1);
}

class SpellRecordFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tidegate_spellprac_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        spell_record_keep_in_memory(false);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

TEST_F(SpellRecordFileTest, EveryFieldSitsAtItsOffsetThroughASaveAndAReload) {
    spell_record_load();  // no file yet: nothing tried, and nothing written
    EXPECT_FALSE(fs::exists(spellprac_path));
    spell_record_add(2, 3, 16, 0);
    spell_record_add(2, 3, 16, 2500000);
    spell_record_add(2, 3, 16, 1200000);
    spell_record_add(0, 4, 12, 900000);
    spell_record_add(0, 4, 13, 5);  // the Extra stage has no card 13: ignored
    ASSERT_EQ(spell_record_save(), 0);
    const bytes_t b = slurp(spellprac_path);
    ASSERT_EQ(b.size(), SPELL_RECORD_FILE_SIZE);
    EXPECT_EQ(std::memcmp(b.data(), "TGSP", 4), 0);
    EXPECT_EQ(get_le32(&b[4]), 2);
    const auto at = [](int c, int d, int s) { return 8 + ((c * 5 + d) * 40 + s) * 12; };
    EXPECT_EQ(get_le32(&b[at(2, 3, 16)]), 3);
    EXPECT_EQ(get_le32(&b[at(2, 3, 16) + 4]), 2);
    EXPECT_EQ(get_le32(&b[at(2, 3, 16) + 8]), 2500000);
    EXPECT_EQ(get_le32(&b[at(0, 4, 12)]), 1);
    EXPECT_EQ(get_le32(&b[at(0, 4, 12) + 8]), 900000);
    int nonzero = 0;
    for (unsigned char x : b) nonzero += x != 0;
    EXPECT_LE(nonzero, 4 + 1 + 4 * 4 + 3) << "only the fields written are set";
    std::memset(&spell_record, 0, sizeof spell_record);
    spell_record_load();
    EXPECT_EQ(spell_record_of(2, 3, 16).captures, 2);
    EXPECT_EQ(spell_record_of(0, 4, 12).best_bonus, 900000);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary or kept-aside file is left";
}

TEST_F(SpellRecordFileTest, DamagedFilesAreKeptAsideRepairedAndNeverCrash) {
    spell_record_t good{};
    good.card[1][1][3] = {4, 2, 700000};
    bytes_t image(SPELL_RECORD_FILE_SIZE);
    spell_record_encode(good, image.data());
    const auto field = [](int c, int d, int s, int k) {
        return 8 + ((c * 5 + d) * 40 + s) * 12 + 4 * k;
    };
    struct {
        const char* name;
        bytes_t bytes;
        int attempts, captures;  // card (1,1,3) after the load
    } cases[] = {
        {"cut short", bytes_t(image.begin(), image.begin() + 500), 0, 0},
        {"too long", image, 4, 2},
        {"foreign", bytes_t(SPELL_RECORD_FILE_SIZE, 0x41), 0, 0},
        {"more captures than tries", image, 4, 4},
        {"negative count", image, 0, 0},
        {"empty", bytes_t(), 0, 0},
    };
    cases[1].bytes.resize(SPELL_RECORD_FILE_SIZE + 9000, 7);
    put_le32(&cases[3].bytes[field(1, 1, 3, 1)], 9);
    put_le32(&cases[4].bytes[field(1, 1, 3, 0)], -5);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        spit(spellprac_path, c.bytes);
        spell_record_load();
        EXPECT_TRUE(spell_record_check(spell_record));
        EXPECT_EQ(spell_record_of(1, 1, 3).attempts, c.attempts);
        EXPECT_EQ(spell_record_of(1, 1, 3).captures, c.captures);
        EXPECT_EQ(slurp("spellprac.dat.bad"), c.bytes) << "the damaged file is kept as it was";
        EXPECT_EQ(slurp(spellprac_path).size(), SPELL_RECORD_FILE_SIZE) << "a repaired copy";
    }
    // A sound file is read as it is and kept.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    spit(spellprac_path, image);
    spell_record_load();
    EXPECT_FALSE(fs::exists("spellprac.dat.bad"));
    EXPECT_EQ(spell_record_of(1, 1, 3).best_bonus, 700000);
}

TEST_F(SpellRecordFileTest, ADamagedFileIsCalledRepairedOnlyOnceTheRepairIsWritten) {
    // A file without write permission stands for a full or read-only disk: the damaged bytes are
    // kept aside once, start after start, and the repair is never claimed.
    bytes_t damaged(SPELL_RECORD_FILE_SIZE - 100, 0);
    spit(spellprac_path, damaged);
    fs::permissions(spellprac_path, fs::perms::owner_read | fs::perms::group_read);
    for (int start = 0; start < 2; start++) {
        clsDx();
        spell_record_load();
        const std::string said = kit::debug_text();
        EXPECT_EQ(said.find(", repaired"), std::string::npos) << said;
        EXPECT_NE(said.find("kept as ./spellprac.dat.bad, not repaired"), std::string::npos)
            << said;
    }
    EXPECT_EQ(slurp("spellprac.dat.bad"), damaged);
    EXPECT_FALSE(fs::exists("spellprac.dat.bad2")) << "the same bytes are kept once";
    fs::permissions(spellprac_path, fs::perms::owner_write, fs::perm_options::add);
    clsDx();
    spell_record_load();
    EXPECT_NE(std::string(kit::debug_text()).find("kept as ./spellprac.dat.bad, repaired"),
              std::string::npos)
        << kit::debug_text();
    EXPECT_EQ(slurp(spellprac_path).size(), SPELL_RECORD_FILE_SIZE);
}

// The first layout kept 17 cards a table in 3,068 bytes; a player's file of it is read as it is,
// card by card under the same ids, and the next save writes the current layout.
TEST_F(SpellRecordFileTest, AFileOfTheFirstLayoutIsReadAndSavedInTheNewOne) {
    bytes_t v1(SPELL_RECORD_V1_FILE_SIZE, 0);
    std::memcpy(v1.data(), "TGSP", 4);
    put_le32(&v1[4], 1);
    const auto v1_at = [](int c, int d, int s) { return 8 + ((c * 5 + d) * 17 + s) * 12; };
    const int cards[][6] = {
        // heroine, difficulty, id, attempts, captures, best bonus
        {2, 3, 16, 3, 2, 2500000},
        {0, 4, 12, 1, 1, 900000},
        {1, 0, 0, 7, 0, 0},
    };
    for (const auto& k : cards)
        for (int f = 0; f < 3; f++) put_le32(&v1[v1_at(k[0], k[1], k[2]) + 4 * f], k[3 + f]);
    spit(spellprac_path, v1);
    spell_record_load();
    EXPECT_FALSE(fs::exists("spellprac.dat.bad")) << "an old file is not damaged";
    EXPECT_EQ(slurp(spellprac_path), v1) << "left as it is until the next save";
    ASSERT_EQ(spell_record_save(), 0);
    const bytes_t v2 = slurp(spellprac_path);
    ASSERT_EQ(v2.size(), SPELL_RECORD_FILE_SIZE);
    EXPECT_EQ(get_le32(&v2[4]), 2);
    spell_record_load();
    for (const auto& k : cards) {
        const spell_card_rec_t r = spell_record_of(k[0], k[1], k[2]);
        EXPECT_EQ(r.attempts, k[3]) << k[0] << "," << k[1] << "," << k[2];
        EXPECT_EQ(r.captures, k[4]);
        EXPECT_EQ(r.best_bonus, k[5]);
    }
    // The old layout one card too long is damaged like any other.
    v1.resize(SPELL_RECORD_V1_FILE_SIZE + 12, 0);
    spit(spellprac_path, v1);
    spell_record_load();
    EXPECT_EQ(slurp("spellprac.dat.bad"), v1);
    EXPECT_EQ(spell_record_of(2, 3, 16).attempts, 3) << "what it held is kept in the repair";
}

TEST(MusicRoom, APieceIsListedOnceItHasBeenHeardInPlay) {
    struct {
        const char* name;
        void (*set)(score_data_t&);
        bool heard[BGM_PIECES];
    } const cases[] = {
        {"a fresh score file: the title theme only", [](score_data_t&) {},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a game started", [](score_data_t& s) { s.play_count = 1; },
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the first mid-boss's card: not yet the boss", [](score_data_t& s) {
             s.play_count = 1;
             s.spell_challenge[0][0][0] = 1;
         },
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the first boss met", [](score_data_t& s) {
             s.play_count = 1;
             s.spell_challenge[1][3][1] = 1;
         },
         {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"the second stage reached, by a ranking entry", [](score_data_t& s) {
             s.play_count = 1;
             s.rank[2][1][4].year = 26;
             s.rank[2][1][4].stage = 1;
         },
         {1, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"the third stage's last card met", [](score_data_t& s) {
             s.play_count = 1;
             s.spell_challenge[0][2][16] = 1;
         },
         {1, 1, 0, 1, 0, 1, 1, 0, 0, 0}},
        {"the Extra mid-boss met", [](score_data_t& s) { s.spell_challenge[0][4][2] = 1; },
         {1, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"the Extra boss met", [](score_data_t& s) { s.spell_challenge[0][4][3] = 1; },
         {1, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {"a game cleared", [](score_data_t& s) {
             s.play_count = 1;
             s.clear_count = 1;
         },
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        score_data_t s;
        score_defaults(s);
        c.set(s);
        for (int k = 0; k < BGM_PIECES; k++)
            EXPECT_EQ(music_heard(s, k), c.heard[k]) << c.name << ", piece " << k;
    }
}
