// Start-up settings: the window, the folders, the configuration and the per-stage constants.
#include "app/startup.h"

#include <sys/stat.h>

#include <cstring>

#include "core/config.h"
#include "core/file_io.h"
#include "core/game.h"
#include "input/input.h"
#include "platform/kit.h"
#include "records/score_file.h"
#include "records/spell_record.h"

// The order matters: archive and window settings first, then folders and stale temporaries, then
// the zeroed game record, the three saved files, and finally the settings read from the loaded
// configuration.
void startup() {
    SetDXArchiveKeyString("Mb7Tx3H");
    SetUseDXArchiveFlag(TRUE);
    SetDXArchiveExtension("arc");
    SetWindowIconID(101);
    ChangeWindowMode(TRUE);
    SetOutApplicationLogValidFlag(FALSE);
    SetMainWindowText("Tidegate　～ Lantern Reverie. ver 1.03a");
    mkdir("./replay", 0755);
    // Saves interrupted by a kill leave their temporary files; they are never read, so clear
    // them before anything is saved again.
    static const char* const here[] = {"config.dat", "score.dat", "spellprac.dat"};
    static const char* const replays[] = {"ozra_??.rpy"};
    static const char* const shots[] = {"ozra???.bmp"};
    // Each count is the length of its pattern array. A ? stands for one character of a numbered
    // name, as in ozra000.bmp from the snapshot key.
    remove_stale_temporaries(".", here, 3);
    remove_stale_temporaries("./replay", replays, 1);
    remove_stale_temporaries("./snapshot", shots, 1);
    std::memset(&game, 0, sizeof game);
    config_load();
    score_load();
    spell_record_load();
    SetWindowInitPosition(config.window_x, config.window_y);
    // A width of zero or less means full screen. Otherwise the window scales from 640 pixels wide,
    // so a width of 960 gives a rate of 1.5.
    if (config.window_width <= 0)
        ChangeWindowMode(FALSE);
    else
        SetWindowSizeExtendRate(config.window_width / 640.0, -1);
    // Only a stored 1 turns this on.
    SetAlwaysRunFlag(config.always_run == 1);
    // Entries 0 to 3 are fixed. Entries 4 to 8 take the buttons chosen in the configuration.
    button_bit[0] = 3;
    button_bit[1] = 0;
    button_bit[2] = 1;
    button_bit[3] = 2;
    button_bit[4] = config.button_shot;
    button_bit[5] = config.button_bomb;
    button_bit[6] = config.button_slow;
    button_bit[7] = config.button_pause;
    button_bit[8] = config.button_skip;
    constexpr int title_frames[4] = {605, 880, 780, 60};
    constexpr int boss_attacks[4] = {7, 10, 12, 21};
    for (int s = 0; s < 4; s++) {
        stage_title_frame[s] = title_frames[s];
        stage_boss_attacks[s] = boss_attacks[s];
    }
    game.difficult_sel = 1;
    game.spell_difficult_sel = 1;
}
