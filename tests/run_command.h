// Runs a program the way a player's shell would, for the tests that drive the built game or a
// build tool as a whole.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// Runs a shell command line; returns what it wrote on standard output. *status, when given,
// gets its exit status (-1 when it did not run or did not exit normally).
inline std::string run_command(const std::string& cmd, int* status = nullptr) {
    std::string out;
    if (status) *status = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Runs the built game in its folder (or in `where`, which holds a game of its own) with the
// given options; standard error is dropped.
inline std::string run_game(const std::string& args, int* status = nullptr,
                            const std::string& where = TIDEGATE_GAME_DIR) {
    return run_command("cd '" + where + "' && ./tidegate " + args + " 2>/dev/null", status);
}
