// The 91-cell character grid of the name entries (replay names and ranking names), the one
// step both entries take when a cell is decided, and the grid's drawing.
#pragma once

constexpr int name_grid_cells = 91;
constexpr int name_grid_cols = 13;
constexpr int name_grid_rows = 7;
constexpr int name_cell_space = 88;   // enters a space (drawn with its own glyph, code 129)
constexpr int name_cell_delete = 89;  // code 127
constexpr int name_cell_end = 90;     // code 128
constexpr int name_max = 8;           // characters; a name buffer holds name_max + 1 bytes

// Character code of each cell, row by row (cell = row * 13 + column).
extern const unsigned char name_grid_code[name_grid_cells];

// The index a new character goes to. A name of 8 characters or more is cut to 8 and counts
// as 7, so that a further character replaces the eighth.
int name_entry_len(char* name);
// Writes the character of cell 0..88 at index len (a space for the space cell). Returns 1
// when len was 7: the name is full and the cursor goes to the end cell.
int name_type(char* name, int len, int cell);
// Removes the last character (the eighth when len is 7 and it is present, else index
// len - 1). Returns 0, changing nothing, when the name is empty.
int name_delete(char* name, int len);

// Draws the grid, cell (row, column) at (x + 18 * column, y + row_step * row), the cursor cell
// tinted yellow and the others grey; the tint is left set.
void graph_name_grid(int x, int y, int row_step, int cursor);
// The dark backing panel under a grid drawn at (x, y) with rows row_step apart.
void graph_name_grid_panel(int x, int y, int row_step);
