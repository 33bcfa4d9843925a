// Command-line options of the headless runner and the quick start.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct shot_request_t {
    long long frame;
    std::string file;
};

struct cli_t {
    bool headless = false;
    bool no_draw = false;
    long long frames = -1;  // -1: no limit
    std::vector<shot_request_t> shots;
    bool summary = false;
    bool start = false;
    int start_chara = 0, start_difficult = 0, start_stage = 0, start_power = -1;
    int practice_from = -1;  // stage_cnt a practice game starts at; -1: not a practice game
    std::string record;      // write the live game's replay here when it ends or the run stops
    std::string replay;      // watch this replay file
    int replay_stage = -1;   // from this stage; -1: the first one it holds
    std::string verify;      // play this replay through headless and compare it with itself
    bool bot = false;        // the autopilot plays the live game
    bool spell = false;      // a spell practice fight of one card
    int spell_chara = 0, spell_difficult = 0, spell_card = 0;
    bool video = false;      // render a replay to a video file
    std::string video_replay;  // the replay file, or empty when a slot is named
    int video_slot = -1;       // replay slot 0-24 named by its number 1-25
    std::string video_out;
    int video_scale = 1;     // 1-4
    int video_crf = -1;      // -1: the codec's default
    int video_stage = -1;    // -1: every recorded stage from the first
    bool force = false;      // an existing video file may be replaced
};

// Parses argv; returns 0 on success, 1 when --help was asked, 2 on an unknown or bad option
// (message already printed to standard error).
int cli_parse(int argc, char** argv, cli_t& out);
void cli_usage(FILE* to);
// Makes the relative file names of the options (--shot, --record, --replay, --verify, --video) relative
// to dir, so they keep naming the same files once the program has moved elsewhere.
void cli_paths_from(cli_t& o, const std::string& dir);
// Refuses a --shot, --record or --video file that names something other than a regular file (a device,
// a pipe, a socket, a folder; a link counts as what it leads to): prints the reason for each to
// err and returns false. Nothing is written anywhere then.
bool cli_targets_ok(const cli_t& o, FILE* err);
