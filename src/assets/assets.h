// Handles of every image, sound and font loaded once at start-up (asset_load, phase 0).
// Tables hold cells in reading order; a handle of 0 is an empty slot and draws nothing.
#pragma once

struct img_t {
    int board[2];             // other/board00.png, board01.png: side panel
    int board_icon[3];        // other/board02.png: three 18x20 panel icons
    int player[3][24];        // player/00..02.png: 8x3 cells of 32x48 per character
    int enemy[60];            // enemy/all.png: 60 cells 32x32 (rows at y = 288..416)
    int enemy_large[12];      // enemy/all.png: 0-7 the 64x64 strip at y = 448, 8-11 the four cells at (384..448, 320..384)
    int ball[4];              // enemy/ball.png
    int circle[3];            // enemy/circle.png: entries 0,1,2 from x = 64, 0, 32
    int marker;               // player/marker.png: boss position marker
    int psel_portrait[3];     // other/psel00a..02a.png
    int psel_desc[3];         // other/psel00b..02b.png
    int gas[4][8];            // enemy/gas0..3.png
    int bird[12];             // enemy/bird.png
    int bullet[10][9];        // bullet/00..09.png by kind and colour (kind 0 entry 8 = 00_b.png)
    int bullet11[8];          // bullet/11.png
    int bullet_flash[8];      // bullet/99.png: appear / vanish flash
    int laser[8];             // bullet/l0.png
    int effect00[4];          // effect/00.png
    int effect10[5];          // effect/10.png cells 0-2, entry 4 = effect/11.png
    int effect02, leaf, effect12;  // effect/02.png, effect/leaf.png, effect/12.png
    int num00[11];            // other/num00.png 8x9 (cell 10: separator)
    int num01[10];            // 16x20
    int num02[10];            // 11x12
    int num03[10];            // 8x8 fps digits
    int num04[11];            // 27x33 (cell 10: percent sign)
    int num05[10];            // 8x8 small digits
    int item[9];              // other/item01.png
    int pshot[9];             // bullet/p00..p04, p99 (entry 5), p06..p08
    int dif[5];               // other/dif.png difficulty labels
    int option[3];            // player/opt00..02.png
    int bs[7];                // player/bs00,01,02,-,04,05 and entry 6 = bs00 (boss sprites)
    int bs_b[7];              // player/bs04b.png (4), bs05b.png (5)
    int dot;                  // player/dot00.png focus hit mark
    int back[6];              // back/01,02,03,ex,exb,bomb.png
    int back_layer[3][2];     // back/01b,01c,02b,02c,03b,03c.png
    int hp, hp_sp, ring;      // other/hp.png, hp_sp.png, ring.png
    int spell[3];             // other/spell01..03.png
    int bonus, failed, mini_failed, star;  // other/bonus.png, failed.png, mini_failed.png, star.png
    int fps;                  // other/fps.png
    int bs04hn[2];            // player/bs04hn1.png, bs04hn2.png
    int photo, camera;        // bullet/photo.png, back/camera.png
    int film;                 // an empty 248x180 image the camera's pictures are taken into
    int mini_name[7];         // other/mini_name.png, entry 6 repeats entry 0
    int title[3];             // other/title00..02.png: logo, menu background, footer
    int titlesub[5];          // other/titlesub00..04.png
    int titletip00[7];        // title menu entries
    int titletip01[5];        // difficulty entries Easy..Extra
    int titletip03[6];        // option entries
    int titletip04[7];        // key-configuration entries
    int timeout[10];          // other/timeout.png pause and end menu words
    int face[10][7];          // dialogue portraits, row*7 + face
    int ending[2];            // other/ending1.png, ending2.png
    int ending_text[18];      // other/ending3.png
    int ending_close[4];      // other/ending4.png
    int glyph[108];           // other/font00.png bitmap font
    int mes_extend;           // other/mes_extend.png: extend message (kept loaded; shown mid-play)
};
extern img_t img;

void asset_load();
// Images asset_load tried and those it could not load (each named once on standard error).
extern int asset_images_total, asset_images_missing;
// Whether the data the game reads is there at all: a folder ./data or its packed ./data.arc.
bool data_folder_present();
void draw_text(double x, double y, const char* s);
// How many characters draw_text draws: it stops at a byte outside 32..129 or after 128.
int draw_text_length(const char* s);
// Creates game.font[0] and [1], falling back to the Gothic faces when the display face is absent.
void assets_load_fonts();
