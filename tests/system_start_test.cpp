// Starting the real program where there is no display or no sound device.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "run_command.h"

namespace {

struct outcome_t {
    int status = -1;
    std::string err;  // everything the program wrote to standard error
};

// Runs the executable from its folder with the given environment changes; stdout is dropped.
outcome_t run_with_env(const std::string& env, const std::string& args) {
    const std::string cmd = "cd '" + std::string(TIDEGATE_GAME_DIR) + "' && env " + env +
                            " timeout 20 ./tidegate " + args + " 2>&1 >/dev/null";
    outcome_t o;
    o.err = run_command(cmd, &o.status);
    return o;
}

int count_lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

}  // namespace

TEST(SystemStart, WithoutADisplayTheWindowedStartSaysSoAndFails) {
    const outcome_t o =
        run_with_env("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 600");
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.status, 124) << "timed out: the game ran on an invisible driver";
    EXPECT_EQ(count_lines(o.err), 1) << o.err;
    EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("XDG_RUNTIME_DIR"), std::string::npos) << o.err;
}

TEST(SystemStart, WithoutASoundDeviceOneLineAndPlayGoesOn) {
    // ALSA pointed at a card that does not exist: it fails and would print a page of errors.
    const outcome_t o = run_with_env(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CARD=tidegate_no_such_card",
        "--frames 20");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(count_lines(o.err), 1) << o.err;
    EXPECT_NE(o.err.find("without sound"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("ALSA lib"), std::string::npos) << o.err;
}
