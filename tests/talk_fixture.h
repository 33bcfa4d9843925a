// Shared set-up for the dialogue tests: a clean field in a live game's dialogue phase, and
// frame steppers that press shot or hold skip.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "boss/boss.h"
#include "core/boss.h"
#include "core/game.h"
#include "core/play.h"
#include "core/replay.h"
#include "debug_text.h"
#include "field/enemy.h"
#include "field/eshot.h"
#include "field/field.h"
#include "field/hud.h"
#include "field/item.h"
#include "field/player.h"
#include "platform/kit.h"
#include "story/talk.h"

class TalkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        field_reset_for_tests();
        field_links = {};
        field_links.talk_line_shown = talk_line_shown;
        talk_stage_clear();
        std::memset(se_flag, 0, sizeof se_flag);
        std::memset(&rep, 0, sizeof rep);
        phase = PHASE_GAME_TALK;
        game.mode = 0;
        game.pause = PAUSE_NONE;
        bgm_state = 2;
        play.stage = 0;
        boss_sched_fill(0);
        play.talk_flag = 1;
        pl.kind = 0;
        clsDx();
    }

    // A script from its lines: the header and CR LF line ends are added.
    static std::string script(const std::vector<std::string>& lines) {
        std::string s = "no,type,character,face,event,text\r\n";
        for (const std::string& l : lines) s += l + "\r\n";
        return s;
    }
    void load(const std::vector<std::string>& lines) {
        const std::string s = script(lines);
        talk_parse(s.data(), s.size(), story);
    }

    // One dialogue frame with shot pressed this frame (or released) and skip held (or not).
    void frame(bool shot = false, bool skip = false) {
        play.button[4] = shot ? play.button[4] + 1 : 0;
        play.button[8] = skip ? play.button[8] + 1 : 0;
        talk_update();
    }
    void frames(int n, bool skip = false) {
        for (int i = 0; i < n; i++) frame(false, skip);
    }
    // Lets the page unroll, then turns it with one press.
    void turn() {
        frames(TALK_PAGE_FULL);
        frame(true);
    }
    bool in_dialogue() const { return phase == PHASE_GAME_TALK || phase == PHASE_REPLAY_TALK; }
    int count_mes(int kind) const {
        int n = 0;
        for (const mes_t& m : mes) n += m.flag >= 1 && m.kind == kind;
        return n;
    }
};
