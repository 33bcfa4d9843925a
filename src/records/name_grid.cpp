// The name-entry character grid, the typing and deleting step shared by both entries, and the
// grid's drawing.
#include "records/name_grid.h"

#include <cstring>

#include "assets/assets.h"
#include "menu/menu_draw.h"
#include "platform/kit.h"

// Each entry is the character its cell types, row by row; the drawing shows every entry, the last
// three included, as a one-character string.
const unsigned char name_grid_code[name_grid_cells] = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',  //
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',  //
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',  //
    'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',  //
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-', '=',  //
    '.', ',', '!', '?', '@', ':', ';', '[', ']', '(', ')', '_', '/',  //
    '{', '}', '|', '~', '^', '#', '$', '\'', '&', '*', 129, 127, 128,
};

// Example: an unterminated "ABCDEFGHIJ" gives strnlen 9, gets a terminator at index 8 and returns
// 7.
int name_entry_len(char* name) {
    // A name read from a file may lack its terminator: never look past the ninth byte.
    const int len = static_cast<int>(strnlen(name, name_max + 1));
    if (len < name_max) return len;
    name[name_max] = '\0';
    return name_max - 1;
}

int name_type(char* name, int len, int cell) {
    // Rejecting len 8 and above keeps the terminator write at index 8 at most, inside the name_max
    // + 1 bytes; the delete and end cells never type.
    if (len < 0 || len >= name_max || cell < 0 || cell > name_cell_space) return 0;
    name[len] = cell == name_cell_space ? ' ' : static_cast<char>(name_grid_code[cell]);
    name[len + 1] = '\0';
    return len == name_max - 1 ? 1 : 0;
}

int name_delete(char* name, int len) {
    if (len <= 0 || len > name_max - 1) return 0;
    // With len 7, index 7 holds an eighth character only when the name had eight; otherwise it is
    // already zero, and index 6 is cleared.
    if (len == name_max - 1 && name[name_max - 1] != '\0')
        name[name_max - 1] = '\0';
    else
        name[len - 1] = '\0';
    return 1;
}

void graph_name_grid(int x, int y, int row_step, int cursor) {
    for (int cell = 0; cell < name_grid_cells; cell++) {
        if (cell == cursor)
            SetDrawBright(255, 255, 0);
        else
            SetDrawBright(128, 128, 128);
        const char s[2] = {static_cast<char>(name_grid_code[cell]), '\0'};
        // Example: cell 30 is column 4, row 2, so it is drawn at (x + 72, y + 2 * row_step).
        draw_text(x + 18 * (cell % name_grid_cols), y + row_step * (cell / name_grid_cols), s);
    }
}

void graph_name_grid_panel(int x, int y, int row_step) {
    constexpr int pad = 7;
    // Rows rounded up: (91 + 12) / 13 = 7.
    const int rows = (name_grid_cells + name_grid_cols - 1) / name_grid_cols;
    menu_draw_panel(x - pad - 1, y - pad, x + 18 * (name_grid_cols - 1) + 14 + pad,
                    y + row_step * (rows - 1) + 14 + pad, 0);
}
