// Dialogue: reading scripts, paging, portraits, events, the end of a scene and when scenes fire.
#include <unistd.h>

#include <climits>
#include <ostream>

#include "talk_fixture.h"

namespace {

// Expected contents of one parsed story_t entry, compared field by field with what talk_parse
// wrote.
struct line_t {
    int type, character, face, event;
    std::string text;
};

// One script given to talk_parse as raw bytes, with the entries it must produce.
struct parse_case {
    const char* name;
    std::string bytes;
    std::vector<line_t> lines;  // then an entry with an empty text, unless 180 were read
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const parse_case& c, std::ostream* os) { *os << c.name; }

// The first line of every script; talk_parse skips it, and a script whose header has no line break
// yields no lines at all.
const std::string header = "no,type,character,face,event,text\r\n";

std::vector<parse_case> parse_cases() {
    // Longer than a text buffer, so the parser must cut it to STORY_TEXT - 1 bytes and leave room
    // for the terminator.
    const std::string long_text(200, 'a');
    std::string many = header;
    // STORY_MAX + 1 data lines, one more than the array holds, so the last one must be dropped
    // rather than written past the end.
    for (int i = 0; i < STORY_MAX + 1; i++) many += std::to_string(i) + ",0,0,0,0,L\r\n";
    return {
        {"comments_and_crlf",
         header + "// a note\r\n1,0,2,3,0,Hello.Z\r\n/ another\r\n2,1,10,-1,5,Hi\r\n",
         {{0, 2, 3, 0, "Hello.Z "}, {1, 10, -1, 5, "Hi "}}},
        {"last_line_without_break_is_lost",
         header + "1,0,0,0,0,One.Z\r\n2,0,1,2,0,Two.Z",
         {{0, 0, 0, 0, "One.Z "}}},
        {"text_cut_at_127_bytes",
         header + "1,1,12,0,0," + long_text + "\r\n",
         {{1, 12, 0, 0, std::string(STORY_TEXT - 1, 'a')}}},
        {"slash_mid_line_resumes_in_the_same_field",
         header + "1,0,0,0,0,Keep/drop this\r\nnext Z\r\n2,0,1,0,0,After.Z\r\n",
         {{0, 0, 0, 0, "next Z "}, {0, 1, 0, 0, "After.Z "}}},
        {"commas_stay_in_the_text",
         header + "1,0,0,0,0,Well, then.Z\r\n",
         {{0, 0, 0, 0, "Well, then.Z "}}},
        {"lf_only_turns_the_last_byte_to_a_space",
         header + "1,0,0,0,0,Hi.Z\n",
         {{0, 0, 0, 0, "Hi. "}}},
        {"header_only", "no,type,character,face,event,text\r\n", {}},
        {"no_header_line_break", "1,0,0,0,0,Hi.Z", {}},
        {"numbers_clamp",
         header + "1,99999999999,-99999999999, +7,x,T\r\n",
         {{INT_MAX, INT_MIN, 7, 0, "T "}}},
        {"short_line_ends_the_script", header + "1,0,0\r\n2,0,0,0,0,Never.Z\r\n", {}},
        {"lines_past_180_are_ignored", many,
         std::vector<line_t>(STORY_MAX, line_t{0, 0, 0, 0, "L "})},
    };
}

class TalkParse : public ::testing::TestWithParam<parse_case> {};

TEST_P(TalkParse, ReadsTheLinesItShould) {
    const parse_case& c = GetParam();
    // Static, so it keeps the previous case's entries; the empty-text check below therefore passes
    // only if talk_parse itself leaves the entry after the last line empty.
    static story_t out[STORY_MAX];
    talk_parse(c.bytes.data(), c.bytes.size(), out);
    // Only the expected entries and the one after them are checked; anything further along may
    // hold leftovers from earlier cases.
    for (size_t i = 0; i < c.lines.size(); i++) {
        const line_t& l = c.lines[i];
        EXPECT_EQ(out[i].type, l.type) << i;
        EXPECT_EQ(out[i].character, l.character) << i;
        EXPECT_EQ(out[i].face, l.face) << i;
        EXPECT_EQ(out[i].event, l.event) << i;
        EXPECT_EQ(std::string(out[i].text), l.text) << i;
    }
    // An empty text marks the end of the script; with all STORY_MAX entries used there is no slot
    // left for it, so nothing is checked.
    if (c.lines.size() < STORY_MAX) {
        EXPECT_STREQ(out[c.lines.size()].text, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TalkParse, ::testing::ValuesIn(parse_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With no file, story[0] is empty and the scene is at its end straight away; it still takes
// TALK_CLOSE_FRAMES frames, plus one more, before the phase returns to PHASE_GAME.
TEST_F(TalkTest, MissingScriptSaysSoAndTheSceneEndsAfterItsClosingFrames) {
    talk_load("./no/such/text_999.csv");
    EXPECT_STREQ(kit::debug_text(), "read error No.2\n");
    EXPECT_STREQ(story[0].text, "");
    frames(TALK_CLOSE_FRAMES);
    EXPECT_TRUE(in_dialogue());
    frame();
    EXPECT_EQ(phase, PHASE_GAME);
}

// ---- paging ----

TEST_F(TalkTest, PageOfTwoLinesThenShotShowsItAllThenTurns) {
    // The first line has no Z, so the page runs on into the second; its line break becomes a
    // trailing space, and the Z is dropped from the second line.
    load({"1,0,0,0,0,First line", "2,0,0,0,0,second.Z", "3,1,10,0,0,Reply.Z"});
    frame();
    EXPECT_STREQ(play.text[0], "First line ");
    EXPECT_STREQ(play.text[1], "second.");
    // talk_n is the index of the page's last line: here 1, and 2 once the page turns to "Reply.".
    EXPECT_EQ(play.talk_n, 1);
    EXPECT_EQ(play.talk_cnt, 1);
    frame(true);  // first press: the whole page at once
    EXPECT_EQ(play.talk_cnt, TALK_PAGE_FULL);
    EXPECT_EQ(play.talk_n, 1);
    // The shot counts only when it is newly pressed: it must be released for a frame before it
    // turns the page.
    frame(true);  // still held: no new press
    EXPECT_EQ(play.talk_n, 1);
    frame();
    frame(true);
    EXPECT_EQ(play.talk_n, 2);
    EXPECT_STREQ(play.text[0], "Reply.");
    EXPECT_STREQ(play.text[1], "");
    EXPECT_EQ(se_flag[SE_PSHOT], 0);
    frame();
    EXPECT_EQ(se_flag[SE_PSHOT], 1) << "a new page sounds on its second frame";
}

// With skip held, the first frame of a page fills it and the next frame turns it, so three
// one-line pages take six frames and a seventh reaches the empty entry.
TEST_F(TalkTest, HoldingSkipTurnsOnePageEveryTwoFrames) {
    load({"1,0,0,0,0,a.Z", "2,1,10,0,0,b.Z", "3,0,0,0,0,c.Z"});
    for (int n = 0; n < 3; n++) {
        frame(false, true);
        EXPECT_EQ(play.talk_n, n);
        EXPECT_LT(play.talk_cnt, TALK_PAGE_FULL);
        frame(false, true);
        EXPECT_EQ(play.talk_cnt, TALK_PAGE_FULL);
    }
    frame(false, true);
    EXPECT_EQ(play.talk_n, 3);  // the end of the script
}

TEST_F(TalkTest, MarkerIsNotFoundInsideATwoByteCharacter) {
    // The lead byte 0x83 pairs with the 'Z' byte after it, so the marker search must step over
    // two-byte characters; only the final Z ends the page.
    load({"1,0,0,0,0,\x83\x5A \x82\xA0Z"});  // katakana se (its second byte is 'Z'), space
    frame();
    EXPECT_STREQ(play.text[0], "\x83\x5A \x82\xA0");
    EXPECT_STREQ(play.text[1], "");
}

// A page that is never turned stays for 601 frames and turns by itself on the 602nd.
TEST_F(TalkTest, PageLeftAloneTurnsAfter601Frames) {
    load({"1,0,0,0,0,a.Z", "2,0,0,0,0,b.Z"});
    frames(601);
    EXPECT_EQ(play.talk_n, 0);
    frame();
    EXPECT_EQ(play.talk_n, 1);
    EXPECT_STREQ(play.text[0], "b.");
}

// A page holds at most two lines: a third line without the marker raises the debug message, and
// the page ends after its second line (talk_n 1).
TEST_F(TalkTest, ThirdLineOfAPageIsAnErrorAndThePageKeepsTwo) {
    load({"1,0,0,0,0,a", "2,0,0,0,0,b", "3,0,0,0,0,c.Z", "4,0,0,0,0,d.Z"});
    frame();
    EXPECT_STREQ(play.text[0], "a ");
    EXPECT_STREQ(play.text[1], "b ");
    EXPECT_EQ(play.talk_n, 1);
    EXPECT_STREQ(kit::debug_text(), "会話Z値エラー\n");
}

// The last page has no marker, yet it is still shown with the trailing space from its line break;
// the error is reported as well.
TEST_F(TalkTest, PageWithoutMarkerAtTheEndStillShows) {
    load({"1,0,0,0,0,a.Z", "2,0,0,0,0,last words"});
    turn();
    EXPECT_STREQ(play.text[0], "last words ");
    EXPECT_EQ(play.talk_n, 1);
    EXPECT_STREQ(kit::debug_text(), "会話Z値エラー\n");
}

// The text "Z" alone makes a control line; it puts the portrait back to the character matching
// pl.kind, with face 0, at the back position (x -32, dim), and takes its frames even while skip is
// held.
TEST_F(TalkTest, ControlLineBringsThePlayerBackAndTakesItsFramesEvenWhenSkipping) {
    pl.kind = 2;
    load({"1,0,1,3,0,Not me.Z", "2,0,0,0,0,Z", "3,0,2,1,0,Me.Z"});
    frame(false, true);
    EXPECT_EQ(bustup[0].character, 1);
    frame(false, true);
    int on_control = 0;
    // Counts the frames from the turn onto the control line until talk_n moves past it, giving up
    // after 40.
    for (int i = 0; i < 40 && play.talk_n != 2; i++, on_control++) frame(false, true);
    EXPECT_EQ(on_control, TALK_SWAP_FRAMES + 1);  // 19 counted frames, then the one that ends it
    EXPECT_EQ(bustup[0].state, 2);
    EXPECT_EQ(bustup[0].character, 2);
    EXPECT_EQ(bustup[0].face, 0);
    EXPECT_DOUBLE_EQ(bustup[0].x, -32);
    EXPECT_DOUBLE_EQ(bustup[0].y, 152);
    EXPECT_EQ(bustup[0].bright, 105);
}

// ---- portraits ----

TEST_F(TalkTest, FirstSpeakerEntersOverThirteenFrames) {
    // The entering portrait starts dim at x -221 and needs 13 frames to settle at (31, 144), front
    // and lit; 248 is 105 + 11 × 13.
    load({"1,0,0,2,0,Hello.Z"});
    frame();
    EXPECT_EQ(bustup[0].state, 1);
    EXPECT_DOUBLE_EQ(bustup[0].x, -221);
    EXPECT_EQ(bustup[0].bright, 105);
    frames(12);
    EXPECT_EQ(bustup[0].state, 1);
    frame();
    EXPECT_EQ(bustup[0].state, 2);
    EXPECT_DOUBLE_EQ(bustup[0].x, 31);
    EXPECT_DOUBLE_EQ(bustup[0].y, 144);
    EXPECT_EQ(bustup[0].bright, 248);
    EXPECT_EQ(bustup[0].face, 2);
    EXPECT_EQ(bustup[0].front, 1);
    EXPECT_EQ(bustup[1].state, 0);
}

// A face of -1 on the right's line keeps the right portrait out (state 0) but sends the left one
// back (move 2) to x -32, dimmed and no longer in front.
TEST_F(TalkTest, FaceMinusOneKeepsTheRightAwayButSendsTheLeftBack) {
    load({"1,0,0,0,0,Who's there?Z", "2,1,10,-1,0,Nobody.Z", "3,0,0,1,0,Come out.Z",
          "4,1,10,4,0,Fine.Z"});
    frames(20);
    turn();
    EXPECT_EQ(play.talk_n, 1);
    EXPECT_EQ(bustup[1].state, 0);
    EXPECT_EQ(bustup[0].move, 2);
    frames(20);
    EXPECT_EQ(bustup[0].move, 0);
    EXPECT_DOUBLE_EQ(bustup[0].x, -32);
    EXPECT_EQ(bustup[0].bright, 255 - 11 * 13);
    EXPECT_EQ(bustup[0].front, 0);
    turn();  // the left speaks again and steps forward
    EXPECT_EQ(bustup[0].move, 1);
    frames(20);
    EXPECT_DOUBLE_EQ(bustup[0].x, 31);
    EXPECT_EQ(bustup[0].front, 1);
    turn();  // now the right enters, with her face
    EXPECT_EQ(bustup[1].state, 1);
    EXPECT_EQ(bustup[1].face, 4);
    frames(20);
    EXPECT_EQ(bustup[1].state, 2);
    EXPECT_DOUBLE_EQ(bustup[1].x, 160);
    EXPECT_EQ(bustup[1].front, 1);
    EXPECT_EQ(bustup[0].front, 0);
}

// At the end of the script both portraits start to leave; the right one, which did not speak last,
// is gone (state 0, x 338) after six frames while the left stays.
TEST_F(TalkTest, AtTheEndTheOneWhoDidNotSpeakLastLeavesFirst) {
    load({"1,1,12,0,0,Go.Z", "2,0,0,0,0,Gone.Z"});
    frames(20);
    turn();
    frames(20);
    ASSERT_EQ(bustup[1].state, 2);
    turn();  // onto the end of the script
    EXPECT_DOUBLE_EQ(bustup[0].x, -2);
    EXPECT_DOUBLE_EQ(bustup[1].x, 249);
    frames(5);
    EXPECT_EQ(bustup[1].state, 2);
    frame();
    EXPECT_EQ(bustup[1].state, 0);
    EXPECT_EQ(bustup[0].state, 2);
    EXPECT_DOUBLE_EQ(bustup[1].x, 338);
}

// ---- events ----

TEST_F(TalkTest, EachEventActsOnce) {
    // 7400 is the frame at which stage 0's first scene fires in the trigger table below; event 1
    // replaces it with the boss's frame.
    play.stage_cnt = 7400;
    load({"1,0,0,0,0,Hm.Z", "2,1,10,-1,0,Voice.Z", "3,1,10,0,1,Here.Z", "4,0,0,0,0,Oh.Z",
          "5,1,10,0,5,Named.Z", "6,0,0,0,0,Bye.Z"});
    frames(3);
    turn();
    EXPECT_EQ(play.stage_cnt, 7400);
    turn();
    EXPECT_EQ(play.stage_cnt, boss_sched.boss_frame) << "the boss is brought in";
    EXPECT_EQ(bustup[1].state, 1);
    // Moves the count on so that a second run of event 1 would show up as a reset.
    play.stage_cnt += 1;  // the boss step moved on
    frames(30);
    EXPECT_EQ(play.stage_cnt, boss_sched.boss_frame + 1) << "once only";
    EXPECT_EQ(bgm_state, 2);
    EXPECT_EQ(count_mes(10), 0);
    turn();
    turn();
    EXPECT_EQ(bgm_state, 0) << "the music is chosen anew";
    EXPECT_EQ(count_mes(10), 1);
    // Each event is set to 0 once it has acted, so it cannot act again on later frames.
    EXPECT_EQ(story[4].event, 0);
    bgm_state = 2;
    frames(30);
    EXPECT_EQ(bgm_state, 2);
    EXPECT_EQ(count_mes(10), 1);
}

// Event 2 leaves the music state alone when it is 1, but its event is cleared all the same.
TEST_F(TalkTest, MusicEventWaitsForNothingWhenTheMusicIsNotPlaying) {
    load({"1,1,10,0,2,Now.Z", "2,0,0,0,0,Then.Z"});
    bgm_state = 1;
    frame();
    EXPECT_EQ(bgm_state, 1);
    EXPECT_EQ(story[0].event, 0) << "cleared all the same";
}

TEST_F(TalkTest, NamePlateIsCentredOnItsSpotAndKindsWithoutOneShowNothing) {
    // The name plate is a real image, so the null backend is started and the working folder moved
    // to the game's data, where the plate images are read.
    kit_select_backend(KIT_BACKEND_NULL);
    ASSERT_EQ(DxLib_Init(), 0);
    char old_dir[4096];
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(TIDEGATE_GAME_DIR), 0);
    for (int kind : {0, 1, 2, 3, 4, 5, 6}) {
        mes_clear();
        talk_stage_clear();
        // SetUp is not run between kinds, so the dialogue counters are reset here by hand.
        play.talk_n = play.talk_cnt = play.talk_frame = 0;
        boss.kind = kind;
        load({"1,1,10,0,3,Me.Z"});
        frame();
        // Kinds 3 and 6 get no plate; every other kind gets one, centred on (286, 325) with alpha
        // 0.
        const bool has_plate = kind != 3 && kind != 6;
        ASSERT_EQ(count_mes(10), has_plate ? 1 : 0) << kind;
        if (!has_plate) continue;
        int w = 0, h = 0;
        GetGraphSize(mes[0].image, &w, &h);
        EXPECT_GT(w, 0) << kind;
        EXPECT_DOUBLE_EQ(mes[0].x + w / 2.0, 286) << kind;
        EXPECT_DOUBLE_EQ(mes[0].y + h / 2.0, 325) << kind;
        EXPECT_EQ(mes[0].alpha, 0) << kind;
    }
    mes_clear();
    // Restores the folder and the window backend so later tests start as before.
    ASSERT_EQ(chdir(old_dir), 0);
    DxLib_End();
    kit_select_backend(KIT_BACKEND_WINDOW);
}

// ---- the end of a scene ----

struct ending_case {
    // phase is the talk phase the scene runs in; caption says whether the stage-clear message
    // (kind 3) appears, and clears whether clear_flag is set and talk_flag reset.
    int phase, mode, rep_practice, stage, talk_flag;
    bool caption, clears;
};

TEST_F(TalkTest, StageClearCaptionOnlyAfterTheLastDialogueOfANormalGame) {
    const ending_case cases[] = {
        {PHASE_GAME_TALK, 0, 0, 0, 99, true, true},   {PHASE_GAME_TALK, 0, 0, 1, 99, true, true},
        {PHASE_GAME_TALK, 2, 0, 0, 99, false, true},  {PHASE_GAME_TALK, 1, 0, 3, 99, false, true},
        {PHASE_REPLAY_TALK, 2, 0, 0, 99, true, true}, {PHASE_REPLAY_TALK, 0, 1, 0, 99, false, true},
        {PHASE_GAME_TALK, 0, 0, 2, 99, false, true},  {PHASE_GAME_TALK, 0, 0, 0, 1, false, false},
    };
    for (const ending_case& c : cases) {
        // SetUp is called by hand so each case starts from a fresh fixture.
        SetUp();
        phase = c.phase;
        game.mode = c.mode;
        rep.practice = c.rep_practice;
        play.stage = c.stage;
        play.talk_flag = c.talk_flag;
        load({"1,0,0,0,0,Done.Z"});
        // Skip held for three frames: the page fills, then turns onto the empty entry, the end of
        // the script.
        frame(false, true);
        frame(false, true);
        frame(false, true);  // onto the end
        EXPECT_EQ(count_mes(3), c.caption ? 1 : 0) << c.phase << " " << c.mode << " " << c.stage;
        frames(TALK_CLOSE_FRAMES);
        // Once the scene has closed, the phase drops back by PHASE_TALK_STEP to the matching play
        // phase.
        EXPECT_EQ(phase, c.phase - PHASE_TALK_STEP);
        EXPECT_EQ(play.clear_flag, c.clears ? 1 : 0);
        EXPECT_EQ(play.talk_flag, c.clears ? 0 : c.talk_flag);
        EXPECT_EQ(bshot.cnt, -60);
        EXPECT_EQ(bustup[0].state, 0);
        EXPECT_STREQ(story[0].text, "");
        EXPECT_EQ(count_mes(3), c.caption ? 1 : 0) << "the caption outlives the scene";
    }
}

// ---- when a scene fires ----

TEST_F(TalkTest, TriggersFireAtTheirFramesOnce) {
    // The stage, the frame of stage_cnt at which a scene must start, and the talk_flag it sets; 99
    // marks each stage's closing scene in this table.
    struct fire_t {
        int stage, stage_cnt, flag;
    };
    const fire_t fires[] = {{0, 7400, 1},  {0, 7445, 99}, {1, 5150, 1}, {1, 9715, 1},
                            {1, 9760, 99}, {2, 5520, 1},  {2, 5790, 1}, {3, 6100, 1},
                            {3, 10460, 1}, {3, 10505, 99}};
    for (const fire_t& f : fires) {
        SetUp();
        phase = PHASE_GAME;
        play.talk_flag = 0;
        play.stage = f.stage;
        // One frame early must not fire; the exact frame must.
        play.stage_cnt = f.stage_cnt - 1;
        talk_trigger();
        EXPECT_EQ(phase, PHASE_GAME);
        play.stage_cnt = f.stage_cnt;
        talk_trigger();
        EXPECT_EQ(phase, PHASE_GAME_TALK) << f.stage << " " << f.stage_cnt;
        EXPECT_EQ(play.talk_flag, f.flag);
        phase = PHASE_GAME;
        talk_trigger();
        EXPECT_EQ(phase, PHASE_GAME) << "not again while talk_flag is set";
    }
}

// A scene does not start while clear_flag is set or during a demo, but a replay does enter its own
// talk phase.
TEST_F(TalkTest, NoSceneWhileTheStageIsClearingOrInADemo) {
    play.talk_flag = 0;
    play.stage_cnt = 7400;
    phase = PHASE_GAME;
    play.clear_flag = 1;
    talk_trigger();
    EXPECT_EQ(phase, PHASE_GAME);
    play.clear_flag = 0;
    phase = PHASE_DEMO;
    talk_trigger();
    EXPECT_EQ(phase, PHASE_DEMO);
    phase = PHASE_REPLAY;
    talk_trigger();
    EXPECT_EQ(phase, PHASE_REPLAY_TALK);
}

// talk_start removes the enemies without dropping their items, and turns each bullet into a star
// item by setting its erase count to 1.
TEST_F(TalkTest, StartClearsTheFieldWithoutDrops) {
    enemy[3].flag = 1;
    enemy[3].hp = 50;
    enemy[3].item_n[0] = 0;
    eshot[2].flag = 1;
    eshot[2].bullet[7].flag = 1;
    eshot[2].bullet[7].x = 100;
    eshot[2].bullet[7].y = 80;
    phase = PHASE_GAME;
    talk_start(0);
    EXPECT_EQ(phase, PHASE_GAME_TALK);
    EXPECT_EQ(enemy[3].flag, 0);
    for (const item_t& it : item) EXPECT_EQ(it.flag, 0) << "nothing dropped";
    EXPECT_EQ(eshot[2].bullet[7].erase_cnt, 1);
    EXPECT_EQ(star[0].flag, 1) << "the bullet became a star item";
}

}  // namespace
