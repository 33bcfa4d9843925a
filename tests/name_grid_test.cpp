// The name-entry grid and the typing step both name entries share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/name_grid.h"

// Cells run upper case from 0, lower case from 26 and digits from 52; the space, delete and end
// cells hold 129, 127 and 128 instead of characters, yet typing the space cell still adds a plain
// space, as the next test shows.
TEST(NameGrid, CellsHoldTheirCharacters) {
    EXPECT_EQ(name_grid_code[0], 'A');
    EXPECT_EQ(name_grid_code[25], 'Z');
    EXPECT_EQ(name_grid_code[26], 'a');
    EXPECT_EQ(name_grid_code[52], '0');
    EXPECT_EQ(name_grid_code[64], '=');
    EXPECT_EQ(name_grid_code[69], '@');
    EXPECT_EQ(name_grid_code[77], '/');
    EXPECT_EQ(name_grid_code[85], '\'');
    EXPECT_EQ(name_grid_code[name_cell_space], 129);
    EXPECT_EQ(name_grid_code[name_cell_delete], 127);
    EXPECT_EQ(name_grid_code[name_cell_end], 128);
}

TEST(NameGrid, TypingDeletingAndTheEighthCharacter) {
    struct step_t {
        const char* before;
        int cell;  // -1 delete
        const char* after;
        int result;
    };
    const step_t steps[] = {
        {"", 0, "A", 0},
        {"AB", name_cell_space, "AB ", 0},
        {"ABCDEF", 2, "ABCDEFC", 0},
        {"ABCDEFG", 3, "ABCDEFGD", 1},   // the eighth: the cursor goes to the end cell
        {"ABCDEFGH", 4, "ABCDEFGE", 1},  // a further character replaces the eighth
        {"", -1, "", 0},                 // nothing to delete
        {"AB", -1, "A", 1},
        {"ABCDEFG", -1, "ABCDEF", 1},
        {"ABCDEFGH", -1, "ABCDEFG", 1},
    };
    // Each name starts in a zeroed nine-byte buffer, so it is terminated and at most eight
    // characters long.
    for (const step_t& s : steps) {
        char name[9] = {};
        std::memcpy(name, s.before, std::strlen(s.before));
        const int len = name_entry_len(name);
        const int r = s.cell >= 0 ? name_type(name, len, s.cell) : name_delete(name, len);
        EXPECT_EQ(std::string(name), s.after) << s.before << " cell " << s.cell;
        EXPECT_EQ(r, s.result) << s.before << " cell " << s.cell;
    }
}

// With no terminator in all nine bytes, name_entry_len writes one after the eighth character and
// reports 7, the same cursor a full name gets, so typing into "ABCDEFGH" replaces its eighth
// character.
TEST(NameGrid, AnUnterminatedNameIsCutToEight) {
    char name[9];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(name_entry_len(name), 7);
    EXPECT_EQ(std::string(name), "xxxxxxxx");
}
