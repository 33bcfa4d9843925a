// The multimedia kit: every machine-facing operation the game calls, over the back ends of
// kit_backend.h (the SDL desktop, headless runs).
// Handles are small positive ints into tables; 0 and -1 are invalid and every operation on an
// invalid handle silently does nothing (the game relies on that for missing files).
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// ---- back ends (chosen before DxLib_Init; see kit_select_backend) ----
enum kit_backend_t { KIT_BACKEND_WINDOW = 0, KIT_BACKEND_OFFSCREEN = 1, KIT_BACKEND_NULL = 2 };
void kit_select_backend(int backend);  // default: window
int kit_backend();
// 1 when the game shows a window a player can move (not headless, not a display driver that
// only pretends, such as SDL's offscreen or dummy drivers); 0 otherwise.
int kit_window_is_real();
// Scripted input for the offscreen and null back ends: key codes held / joypad word this frame.
void kit_script_key(int key_code, int down);
void kit_script_pad(int state_word);
void kit_script_clear();
// Headless runs keep their own clock: GetNowCount advances by this many ms per ScreenFlip.
void kit_set_virtual_clock(int enabled);

// ---- window and loop ----
constexpr int DX_SCREEN_BACK = -2;
constexpr int DX_SCREEN_FRONT = -3;
int DxLib_Init();
int DxLib_End();
int ProcessMessage();   // 0 while the program should run, -1 once the window was closed
int ClearDrawScreen();  // clears the current draw screen to black; 0 on success
int ScreenFlip();       // presents the back buffer (and the printfDx text)
int SetDrawScreen(int screen);
int ChangeWindowMode(int windowed);
int SetMainWindowText(const char* text);
int SetWindowIconID(int id);
int SetWindowInitPosition(int x, int y);
int SetWindowSizeExtendRate(double rate, double rate_y = -1.0);
int SetAlwaysRunFlag(int flag);
int SetOutApplicationLogValidFlag(int flag);
int GetWindowPosition(int* x, int* y);  // -1 before DxLib_Init; headless: the initial position
int SetDXArchiveKeyString(const char* key);
int SetUseDXArchiveFlag(int flag);
int SetDXArchiveExtension(const char* ext);

// ---- time, random numbers, debug text ----
int GetNowCount();  // milliseconds
void Sleep(unsigned int ms);
struct DATEDATA {
    int Year, Mon, Day, Hour, Min, Sec;
};
int GetDateTime(DATEDATA* out);
int GetRand(int max);  // uniform 0..max inclusive, MT19937
int SRand(int seed);
int printfDx(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int clsDx();

// ---- images ----
int LoadGraph(const char* file, int not_use_3d = 0);
int LoadDivGraph(const char* file, int all_num, int x_num, int y_num, int w, int h, int* handles,
                 int not_use_3d = 0);
int DerivationGraph(int x, int y, int w, int h, int src);
int DeleteGraph(int handle);
// Images loaded and not yet released (each LoadGraph or LoadDivGraph holds one until every
// handle cut from it is deleted); a soak check watches it stay flat.
int kit_live_textures();
int GetGraphSize(int handle, int* w, int* h);
int MakeGraph(int w, int h);
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle);
constexpr int DX_IMAGESAVETYPE_BMP = 0;
constexpr int DX_IMAGESAVETYPE_JPEG = 1;
constexpr int DX_IMAGESAVETYPE_PNG = 2;
int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* file,
                   int save_type = DX_IMAGESAVETYPE_BMP, int jpeg_quality = 80,
                   int jpeg_sample2x1 = TRUE, int png_compress = -1);

// ---- drawing ----
unsigned int GetColor(int r, int g, int b);
int DrawGraph(int x, int y, int handle, int trans);
int DrawGraphF(float x, float y, int handle, int trans);
int DrawTurnGraph(int x, int y, int handle, int trans);
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int trans);
int DrawExtendGraphF(float x1, float y1, float x2, float y2, int handle, int trans);
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int trans,
                  int turn = FALSE);
int DrawRotaGraphF(float x, float y, double scale, double angle, int handle, int trans,
                   int turn = FALSE);
int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int trans,
                  int turn = FALSE);
int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                  int trans);
int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int handle, int trans);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill);
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color);
int DrawCircle(int x, int y, int r, unsigned int color, int fill = TRUE);
constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_BLENDMODE_ADD = 2;
constexpr int DX_BLENDMODE_SUB = 3;
int SetDrawBlendMode(int mode, int param);
int SetDrawBright(int r, int g, int b);
int SetDrawArea(int x1, int y1, int x2, int y2);
constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;
int SetDrawMode(int mode);
// True when the active back end draws subtractive blending properly (the software renderer
// cannot; it falls back to a darkening alpha blend).
int kit_subtractive_supported();

// ---- text ----
constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_EDGE = 1;
constexpr int DX_FONTTYPE_ANTIALIASING = 2;
constexpr int DX_FONTTYPE_ANTIALIASING_4X4 = 3;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 4;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE_4X4 = 5;
int CreateFontToHandle(const char* face, int size, int thick, int font_type, int char_set = -1,
                       int edge_size = -1, int italic = FALSE, int handle = -1);
int DeleteFontToHandle(int handle);
int SetFontSpaceToHandle(int space, int font);
int DrawStringToHandle(int x, int y, const char* s, unsigned int color, int font,
                       unsigned int edge_color = 0);
int DrawFormatStringToHandle(int x, int y, unsigned int color, int font, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
int DrawExtendFormatStringToHandle(int x, int y, double ex_rate_x, double ex_rate_y,
                                   unsigned int color, int font, const char* fmt, ...)
    __attribute__((format(printf, 7, 8)));
int GetDrawStringWidthToHandle(const char* s, int len, int font);
int GetDrawFormatStringWidthToHandle(int font, const char* fmt, ...)
    __attribute__((format(printf, 2, 3)));
int GetDrawExtendFormatStringWidthToHandle(double ex_rate_x, int font, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// The face actually used for a font handle (after alias and fontconfig resolution); "" if none.
const char* kit_font_face(int font);

// ---- sound ----
constexpr int DX_PLAYTYPE_NORMAL = 0;
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;
constexpr int DX_SOUNDDATATYPE_MEMNOPRESS = 0;
constexpr int DX_SOUNDDATATYPE_FILE = 3;
int SetCreateSoundDataType(int type);
int LoadSoundMem(const char* file, int buffer_num = 3, int unit_num = -1);
int DeleteSoundMem(int handle);
int PlaySoundMem(int handle, int play_type, int top_position_flag = TRUE);
int StopSoundMem(int handle);
int CheckSoundMem(int handle);  // 1 while playing, 0 when silent, -1 on an invalid handle
// The music output's recent peaks (0..32767), one per 512 samples, oldest first: fills at most
// n (up to 128) and returns the count. All zero without a sound device.
int kit_music_levels(int* out, int n);
int SetVolumeSoundMem(int volume, int handle);  // 0..10000, hundredths of a decibel
int SetLoopPosSoundMem(int milliseconds, int handle);
// Test hooks: the volume last set on a sound handle, and a count of starts since load.
int kit_sound_volume(int handle);
// 1 when sounds reach a device; without one the kit only keeps the sounds' play timers.
int kit_sound_device();
int kit_sound_play_count(int handle);
// Test hook: where a sound is in its track, in milliseconds (-1 on an invalid handle).
int kit_sound_position(int handle);
// The linear gain a kit volume (hundredths of a decibel, 10000 = full) plays at; 0 is silent.
double kit_volume_gain(int volume);

// ---- input ----
constexpr int DX_INPUT_PAD1 = 1;
int GetHitKeyStateAll(char* keys256);
int GetJoypadInputState(int pad);
constexpr int KEY_INPUT_ESCAPE = 0x01;
constexpr int KEY_INPUT_1 = 0x02;
constexpr int KEY_INPUT_2 = 0x03;
constexpr int KEY_INPUT_3 = 0x04;
constexpr int KEY_INPUT_4 = 0x05;
constexpr int KEY_INPUT_5 = 0x06;
constexpr int KEY_INPUT_6 = 0x07;
constexpr int KEY_INPUT_7 = 0x08;
constexpr int KEY_INPUT_8 = 0x09;
constexpr int KEY_INPUT_9 = 0x0A;
constexpr int KEY_INPUT_0 = 0x0B;
constexpr int KEY_INPUT_BACK = 0x0E;
constexpr int KEY_INPUT_TAB = 0x0F;
constexpr int KEY_INPUT_Q = 0x10;
constexpr int KEY_INPUT_W = 0x11;
constexpr int KEY_INPUT_E = 0x12;
constexpr int KEY_INPUT_R = 0x13;
constexpr int KEY_INPUT_T = 0x14;
constexpr int KEY_INPUT_Y = 0x15;
constexpr int KEY_INPUT_U = 0x16;
constexpr int KEY_INPUT_I = 0x17;
constexpr int KEY_INPUT_O = 0x18;
constexpr int KEY_INPUT_P = 0x19;
constexpr int KEY_INPUT_RETURN = 0x1C;
constexpr int KEY_INPUT_LCONTROL = 0x1D;
constexpr int KEY_INPUT_A = 0x1E;
constexpr int KEY_INPUT_S = 0x1F;
constexpr int KEY_INPUT_D = 0x20;
constexpr int KEY_INPUT_F = 0x21;
constexpr int KEY_INPUT_G = 0x22;
constexpr int KEY_INPUT_H = 0x23;
constexpr int KEY_INPUT_J = 0x24;
constexpr int KEY_INPUT_K = 0x25;
constexpr int KEY_INPUT_L = 0x26;
constexpr int KEY_INPUT_LSHIFT = 0x2A;
constexpr int KEY_INPUT_Z = 0x2C;
constexpr int KEY_INPUT_X = 0x2D;
constexpr int KEY_INPUT_C = 0x2E;
constexpr int KEY_INPUT_V = 0x2F;
constexpr int KEY_INPUT_B = 0x30;
constexpr int KEY_INPUT_N = 0x31;
constexpr int KEY_INPUT_M = 0x32;
constexpr int KEY_INPUT_RSHIFT = 0x36;
constexpr int KEY_INPUT_SPACE = 0x39;
constexpr int KEY_INPUT_F1 = 0x3B;
constexpr int KEY_INPUT_RCONTROL = 0x9D;
constexpr int KEY_INPUT_UP = 0xC8;
constexpr int KEY_INPUT_LEFT = 0xCB;
constexpr int KEY_INPUT_RIGHT = 0xCD;
constexpr int KEY_INPUT_DOWN = 0xD0;

// ---- files (loose files, and packed archives once enabled) ----
int FileRead_open(const char* path, int async = FALSE);  // 0 on failure
long long FileRead_size(const char* path);
int FileRead_read(void* buffer, int size, int handle);  // bytes read, -1 on error
int FileRead_getc(int handle);                          // -1 at end of file
int FileRead_eof(int handle);
int FileRead_close(int handle);
// The game's read-only data, "./data..." and "./data_s..." (folders and archives alike), is read
// from under this folder instead of the working directory; null or "" restores the working
// directory. Every other path is left as it is.
void kit_set_data_root(const char* folder);
// The path a data path is really read from (written into out); any other path is copied as is.
const char* kit_data_path(const char* path, char* out, size_t cap);
// Where a save to path really goes. A symbolic link is followed to its final target (which
// need not exist yet), so the file it names is replaced and the link stays a link. Writes that
// path into out and returns nullptr when it is a regular file or nothing yet; otherwise returns
// what is there ("a folder", "a device", "a named pipe", "a socket", "a link that does not
// end") and the save must not happen.
const char* kit_save_target(const char* path, char* out, size_t cap);
// Called once a player's file has been written whole; the platform may act on it (the web page
// copies its storage to the browser's then). Does nothing unless a hook is set.
void kit_file_saved();
extern void (*kit_file_saved_hook)();
// True when the file at path (a save target, links already followed) is there and the player
// has taken its write permission away: a save must not replace it, whoever we run as.
bool kit_write_protected(const char* path);
// Opens a file for reading without ever waiting on it (a named pipe or a device would): the
// descriptor, or -1 with errno set; EINVAL when something other than a regular file is there.
int kit_open_regular(const char* path);
// True once the program has been asked to stop (SIGTERM, SIGINT or SIGHUP in a window run): the
// main loop ends as when the window is closed, and anything waiting gives up.
bool kit_stop_requested();
