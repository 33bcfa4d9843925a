// The thirty shipped dialogue scripts, and the script reader against hostile bytes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "assets/assets.h"
#include "talk_fixture.h"

namespace {

// Where a scene sits around a boss fight; the checks below pick which events a script must or must
// not carry by this role.
enum role_t { before_boss, mid_boss, after_boss };

// One shipped scene: stage and n pick its script file, stage_cnt is the stage frame its trigger is
// fired at, and kind picks the portrait and plate the script must use.
struct scene_t {
    int stage, n, stage_cnt, flag;
    role_t role;
    int kind;  // the boss kind the scene is about
};

// Ten scenes for each of three heroines give the thirty scripts; the stage with index 2 has no
// closing scene here.
const scene_t scenes[] = {
    {0, 0, 7400, 1, before_boss, 0},  {0, 1, 7445, 99, after_boss, 0},
    {1, 0, 5150, 1, mid_boss, 1},     {1, 1, 9715, 1, before_boss, 2},
    {1, 2, 9760, 99, after_boss, 2},  {2, 0, 5520, 1, mid_boss, 2},
    {2, 1, 5790, 1, before_boss, 4},  {3, 0, 6100, 1, mid_boss, 6},
    {3, 1, 10460, 1, before_boss, 5}, {3, 2, 10505, 99, after_boss, 5},
};
// The boss kind met before each stage's boss: the mid-boss (stage 0 has no other).
constexpr int mid_kind[4] = {0, 1, 2, 6};

// Character id a boss line must carry: kind 6 maps to 16, any other kind to 10 plus the kind, e.g.
// kind 2 gives 12.
int portrait_of(int kind) { return kind == 6 ? 16 : 10 + kind; }

// Builds a path relative to the working directory, so the fixture must be in the game folder; e.g.
// stage 1, n 2, heroine 0 gives ./data/csv/text_220.csv.
std::string script_path(const scene_t& s, int chara) {
    char p[64];
    std::snprintf(p, sizeof p, "./data/csv/text_%d%d%d.csv", s.stage + 1, s.n, chara);
    return p;
}

// Character 16 is stored under file row 20 and faces become letters from 'a', so character 16 with
// face 1 gives face20b.png.
std::string face_path(int character, int face) {
    char p[64];
    const int file_row = character == 16 ? 20 : character;
    std::snprintf(p, sizeof p, "./data/img/face/face%02d%c.png", file_row, 'a' + face);
    return p;
}

// Failure label; a negative line leaves off the line suffix.
std::string where(const scene_t& s, int chara, int line = -1) {
    return script_path(s, chara) + (line >= 0 ? " line " + std::to_string(line) : "");
}

// Runs from the game folder so the relative script and face paths resolve; TearDown ends the
// library, so each test here must start it itself.
class ShippedScripts : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(TIDEGATE_GAME_DIR), 0);
    }
    void TearDown() override {
        DxLib_End();
        kit_select_backend(KIT_BACKEND_WINDOW);
        ASSERT_EQ(chdir(old_dir), 0);
    }
    char old_dir[4096];
};

// Every line reads cleanly, shows an existing portrait, fits the box, and pages end where they
// should; the events are where the boss needs them.
TEST_F(ShippedScripts, ReadCleanlyFitTheBoxAndPlaceTheirEvents) {
    // The offscreen backend loads real fonts so text widths can be measured.
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    assets_load_fonts();
    // 306 pixels of text width per line.
    constexpr int text_room = 400 - 71 - 23;  // the box's right edge, less the left margin
    for (const scene_t& s : scenes) {
        for (int chara = 0; chara < 3; chara++) {
            clsDx();
            talk_load(script_path(s, chara).c_str());
            ASSERT_STREQ(kit::debug_text(), "") << where(s, chara);
            int n = 0, page_lines = 0, page_type = -1;
            int boss_in = -1, music = -1, plate = -1, right_shown = -1;
            // A script ends at the first line with empty text or after STORY_MAX lines.
            for (; n < STORY_MAX && story[n].text[0] != '\0'; n++) {
                const story_t& l = story[n];
                const std::string at = where(s, chara, n);
                ASSERT_TRUE(l.type == 0 || l.type == 1) << at;
                EXPECT_NE(l.text[0], 'Z') << at << ": no control lines";
                // A text one short of the buffer or longer is taken as cut off by the reader.
                EXPECT_LT(std::strlen(l.text), size_t{STORY_TEXT - 1}) << at << ": cut short";
                if (l.type == 0) {
                    EXPECT_EQ(l.character, chara) << at;
                } else {
                    EXPECT_EQ(l.character, portrait_of(s.kind)) << at;
                }
                // A boss line with face -1 shows no portrait; a heroine's line always names a face
                // file that must exist.
                if (l.face != -1 || l.type == 0) {
                    EXPECT_TRUE(std::filesystem::exists(face_path(l.character, l.face)))
                        << at << ": face " << l.face;
                }
                // A page may hold at most two lines, both from the same speaker type.
                const bool first_of_page = page_lines == 0;
                if (first_of_page) page_type = l.type;
                EXPECT_EQ(l.type, page_type) << at << ": one speaker per page";
                page_lines++;
                EXPECT_LE(page_lines, 2) << at;
                // The marker closes the page, and nowhere else does "Z " appear.
                const char* z = std::strstr(l.text, "Z ");
                // The width is measured on the text before the marker with trailing spaces
                // trimmed.
                std::string shown(l.text, z != nullptr ? z - l.text : std::strlen(l.text));
                while (!shown.empty() && shown.back() == ' ') shown.pop_back();
                if (z != nullptr) {
                    // The marker must be the last two characters, so any earlier "Z " fails here.
                    EXPECT_STREQ(z, "Z ") << at;
                    page_lines = 0;
                }
                const int w = GetDrawFormatStringWidthToHandle(game.font[0], "%s", shown.c_str());
                EXPECT_LE(w, text_room) << at << ": \"" << shown << "\"";
                // First page opened by a boss line with a portrait: where the right side is first
                // shown.
                if (l.type == 1 && l.face >= 0 && first_of_page && right_shown < 0) right_shown = n;
                // A second boss-in line turns boss_in into -2, which fails the ASSERT_GE below;
                // events 4 and 5 count both as their own kind and as a plate.
                if (l.event == 1 || l.event == 4) boss_in = boss_in < 0 ? n : -2;
                if ((l.event == 2 || l.event == 5) && music < 0) music = n;
                if ((l.event >= 3 && l.event <= 5) && plate < 0) plate = n;
            }
            // A nonzero count means the last page never got its marker.
            EXPECT_EQ(page_lines, 0) << where(s, chara) << ": the last page has its marker";
            EXPECT_GE(n, 8) << where(s, chara) << ": a scene, not a line";
            if (s.role == before_boss) {
                // The boss line brings her in with her portrait (nobody on the right before),
                // and the boss theme and her plate come with a later page, once she is there.
                ASSERT_GE(boss_in, 0) << where(s, chara) << ": exactly one boss-in line";
                EXPECT_EQ(story[boss_in].type, 1) << where(s, chara);
                EXPECT_EQ(right_shown, boss_in) << where(s, chara);
                EXPECT_GT(music, boss_in) << where(s, chara);
                EXPECT_GT(plate, boss_in) << where(s, chara);
                EXPECT_EQ(story[boss_in].event, 1) << where(s, chara);
            } else if (s.role == mid_boss) {
                // She is already on the field: bringing "the boss" in would call the stage's
                // boss early, and her fight keeps the stage theme.
                EXPECT_EQ(boss_in, -1) << where(s, chara);
                EXPECT_EQ(music, -1) << where(s, chara);
                if (s.kind == 6) {
                    EXPECT_EQ(plate, -1) << where(s, chara) << ": this kind has no plate";
                } else {
                    EXPECT_EQ(plate, right_shown) << where(s, chara);
                }
            } else {
                EXPECT_EQ(boss_in, -1) << where(s, chara);
                EXPECT_EQ(music, -1) << where(s, chara);
                EXPECT_EQ(plate, -1) << where(s, chara);
            }
        }
    }
}

// Each scene runs from its trigger to its end with skip held: the boss arrives and her theme
// starts with her there, and the closing scenes clear the stage.
TEST_F(ShippedScripts, RunFromTriggerToEnd) {
    // The null backend is enough here: nothing is drawn or measured.
    kit_select_backend(KIT_BACKEND_NULL);
    ASSERT_EQ(DxLib_Init(), 0);
    for (const scene_t& s : scenes) {
        for (int chara = 0; chara < 3; chara++) {
            // Resets field and dialogue state for each scene and heroine.
            TalkTest::SetUp();
            mes_clear();
            const std::string at = where(s, chara);
            // The stage with index 3 runs in mode 1; all others in mode 0.
            game.mode = s.stage == 3 ? 1 : 0;
            play.stage = s.stage;
            boss_sched_fill(s.stage);
            pl.kind = chara;
            play.stage_cnt = s.stage_cnt;
            play.talk_flag = 0;
            boss.flag = s.role == mid_boss ? 1 : 0;
            // Before the boss the stage's mid-boss kind is left on the boss slot with no boss
            // present; otherwise the scene's own kind.
            boss.kind = s.role == before_boss ? mid_kind[s.stage] : s.kind;
            phase = PHASE_GAME;
            talk_trigger();
            ASSERT_EQ(phase, PHASE_GAME_TALK) << at;
            bool theme_with_boss = false, theme_without = false;
            int plates = 0, plate_kind = -1;
            for (int f = 0; f < 3000 && phase == PHASE_GAME_TALK; f++) {
                // Stands in for the boss arrival: once the stage counter reaches the scheduled
                // boss frame with no boss, one appears before the dialogue frame.
                if (!boss.flag && play.stage_cnt == boss_sched.boss_frame) {
                    boss.flag = 1;  // the boss step of the next frame
                    boss.kind = s.kind;
                }
                frame(false, true);
                // A drop to 0 is taken as a theme start; it is reset to 2 so the next start is
                // seen, and filed by whether the boss was present.
                if (bgm_state == 0) {
                    (boss.flag ? theme_with_boss : theme_without) = true;
                    bgm_state = 2;
                }
                // A rise in kind-10 messages marks a plate shown; the boss kind at that moment is
                // what it names.
                if (count_mes(10) > plates) {
                    plates = count_mes(10);
                    plate_kind = boss.kind;
                }
            }
            EXPECT_EQ(phase, PHASE_GAME) << at;
            EXPECT_STREQ(kit::debug_text(), "") << at;
            EXPECT_FALSE(theme_without) << at;
            EXPECT_EQ(theme_with_boss, s.role == before_boss) << at;
            EXPECT_EQ(boss.flag, s.role == after_boss ? 0 : 1) << at;
            if (s.role == after_boss) {
                EXPECT_EQ(plates, 0) << at;
                EXPECT_EQ(play.clear_flag, 1) << at;
                // Only the closing scenes of stages 0 and 1 leave a stage-clear caption.
                EXPECT_EQ(count_mes(3), s.stage < 2 ? 1 : 0) << at << ": stage-clear caption";
            } else {
                EXPECT_EQ(plates, s.kind == 6 ? 0 : 1) << at;
                if (plates > 0) {
                    EXPECT_EQ(plate_kind, s.kind) << at;
                }
                EXPECT_EQ(play.clear_flag, 0) << at;
            }
        }
    }
    mes_clear();
}

// ---- hostile bytes ----

std::string random_script(std::mt19937& rng) {
    // Weighted towards commas, dashes, line ends and markers so the reader meets near-valid rows;
    // pick stops before the terminating NUL.
    static const char alphabet[] = "0123456789,,,,---\r\n\n\n/Z   abcZ";
    std::uniform_int_distribution<int> size(0, 6000), pick(0, sizeof alphabet - 2), byte(0, 255),
        coin(0, 3);
    // Mode 0 drops the header, mode 3 is all random bytes, modes 1 and 2 draw one byte in four at
    // random.
    const int mode = coin(rng);
    std::string s = mode == 0 ? "" : "no,type,character,face,event,text\r\n";
    const int n = size(rng);
    for (int i = 0; i < n; i++)
        s += static_cast<char>(mode == 3 || coin(rng) == 0 ? byte(rng) : alphabet[pick(rng)]);
    return s;
}

// Runs the loaded scene with skip held (and shot pressed now and then); false if it never ends.
bool run_scene(std::mt19937& rng, int max_frames, bool draw) {
    // Shot is pressed on about one frame in three; skip is held throughout with its count rising.
    std::uniform_int_distribution<int> coin(0, 2);
    for (int f = 0; f < max_frames; f++) {
        if (phase != PHASE_GAME_TALK) return true;
        play.button[4] = coin(rng) == 0 ? 1 : 0;
        play.button[8] += 1;
        talk_update();
        if (draw) {
            graph_bustup();
            graph_talk();
        }
        // Shown text reaching the buffer size counts as a failure, as does a scene that outlasts
        // max_frames.
        if (std::strlen(play.text[0]) >= STORY_TEXT || std::strlen(play.text[1]) >= STORY_TEXT)
            return false;
    }
    return phase != PHASE_GAME_TALK;
}

TEST_F(TalkTest, RandomBytesNeverBreakTheReaderOrTheScene) {
    kit_select_backend(KIT_BACKEND_NULL);
    ASSERT_EQ(DxLib_Init(), 0);
    // A fixed seed keeps every case reproducible.
    std::mt19937 rng(20261213);
    // Every line takes at most 20 frames with skip held; the end takes 13.
    constexpr int bound = STORY_MAX * (TALK_SWAP_FRAMES + 1) + 2 * (TALK_CLOSE_FRAMES + 1);
    // Each case rebuilds the fixture state before parsing its bytes.
    for (int i = 0; i < 300; i++) {
        SetUp();
        const std::string bytes = random_script(rng);
        talk_parse(bytes.data(), bytes.size(), story);
        // The reader must keep every text below the buffer size, whatever the input.
        for (const story_t& l : story) ASSERT_LT(std::strlen(l.text), size_t{STORY_TEXT});
        ASSERT_TRUE(run_scene(rng, bound, true)) << "case " << i;
        EXPECT_EQ(phase, PHASE_GAME) << "case " << i;
    }
    mes_clear();
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}

// talk_load reads through the library, so it is started around each load and the file's result is
// compared with the in-memory parse.
TEST_F(TalkTest, FileAndMemoryReadTheSameScript) {
    std::mt19937 rng(7);
    const std::string file = std::filesystem::temp_directory_path() / "tidegate_talk_fuzz.csv";
    static story_t from_memory[STORY_MAX];
    for (int i = 0; i < 30; i++) {
        const std::string bytes = random_script(rng);
        std::FILE* fp = std::fopen(file.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), fp);
        std::fclose(fp);
        kit_select_backend(KIT_BACKEND_NULL);
        ASSERT_EQ(DxLib_Init(), 0);
        talk_load(file.c_str());
        DxLib_End();
        talk_parse(bytes.data(), bytes.size(), from_memory);
        // The whole story arrays are compared byte for byte, unused lines included.
        EXPECT_EQ(std::memcmp(story, from_memory, sizeof story), 0) << "case " << i;
    }
    std::filesystem::remove(file);
    kit_select_backend(KIT_BACKEND_WINDOW);
}

TEST_F(TalkTest, HostileTextDrawsWithoutHarm) {
    kit_select_backend(KIT_BACKEND_OFFSCREEN);
    ASSERT_EQ(DxLib_Init(), 0);
    assets_load_fonts();
    std::mt19937 rng(99);
    for (int i = 0; i < 20; i++) {
        SetUp();
        // Three heroine lines of 140 random non-NUL bytes each, closed by Z; commas and line
        // breaks among them reshape the rows.
        std::string bytes = "h\r\n";
        std::uniform_int_distribution<int> byte(1, 255);
        for (int k = 0; k < 3; k++) {
            bytes += "1,0,0,0,0,";
            for (int j = 0; j < 140; j++) bytes += static_cast<char>(byte(rng));
            bytes += "Z\r\n";
        }
        talk_parse(bytes.data(), bytes.size(), story);
        // Whether the scene ends is not checked: only that parsing, updating and drawing finish.
        run_scene(rng, 200, true);
    }
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}

}  // namespace
