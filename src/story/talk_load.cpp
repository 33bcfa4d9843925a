// Reading a dialogue script: a header line, '/' comments, six comma fields per line, CR LF.
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "story/talk.h"

story_t story[STORY_MAX];

namespace {

constexpr int field_cap = STORY_TEXT - 1;
constexpr int text_field = 5;

// atoi without its overflow: leading blanks, a sign, digits, clamped to int.
int to_int(const char* s) {
    while (*s == ' ' || *s == '\t') s++;
    const bool neg = *s == '-';
    if (*s == '-' || *s == '+') s++;
    long long v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10 + (*s++ - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

// Fed one byte at a time so the file is read straight off the kit with no buffer of its size.
struct parser_t {
    story_t* out;
    int n = 0;      // entries stored
    int field = 0;  // 0..5
    char buf[STORY_TEXT] = {};
    int len = 0;
    bool last_stored = false;  // the previous byte went into buf (so a CR can become a space)
    bool header = true;
    bool skipping = false;  // the rest of a line after '/'
    story_t entry = {};

    bool full() const { return n >= STORY_MAX; }

    void end_field() {
        buf[len] = '\0';
        switch (field) {
            case 1:
                entry.type = to_int(buf);
                break;
            case 2:
                entry.character = to_int(buf);
                break;
            case 3:
                entry.face = to_int(buf);
                break;
            case 4:
                entry.event = to_int(buf);
                break;
            case text_field:
                std::memcpy(entry.text, buf, sizeof entry.text);
                break;
            default:
                break;  // field 0 is free for a line number
        }
        len = 0;
        last_stored = false;
    }

    void end_line() {
        out[n++] = entry;
        entry = story_t{};
        field = 0;
    }

    void feed(int c) {
        if (full()) return;
        if (header) {
            header = c != '\n';
            return;
        }
        if (skipping) {
            skipping = c != '\n';  // reading goes on at the next line, in the same field
            return;
        }
        if (c == '/') {
            len = 0;
            last_stored = false;
            skipping = true;
            return;
        }
        if (c == '\n') {
            if (last_stored) buf[len - 1] = ' ';  // the CR before the line feed
            end_field();
            end_line();
            return;
        }
        // The text is the rest of the line, so English prose may keep its commas.
        if (c == ',' && field < text_field) {
            end_field();
            field++;
            return;
        }
        last_stored = len < field_cap;
        if (last_stored) buf[len++] = static_cast<char>(c);
    }

    // The entry being read when the file ends keeps an empty text: it ends the script.
    void finish() {
        if (full()) return;
        if (field != text_field) end_field();
        entry.text[0] = '\0';
        out[n] = entry;
    }
};

}  // namespace

void talk_parse(const char* bytes, size_t n, story_t* out) {
    std::memset(out, 0, sizeof(story_t) * STORY_MAX);
    parser_t p;
    p.out = out;
    for (size_t i = 0; i < n && !p.full(); i++) p.feed(static_cast<unsigned char>(bytes[i]));
    p.finish();
}

void talk_load(const char* file) {
    std::memset(story, 0, sizeof story);
    const int fp = FileRead_open(file);
    if (fp == 0) {
        printfDx("read error No.2\n");
        return;
    }
    parser_t p;
    p.out = story;
    char chunk[512];
    int got = 0, total = 0;
    while (!p.full() && total < STORY_FILE_MAX &&
           (got = FileRead_read(chunk, sizeof chunk, fp)) > 0) {
        total += got;
        for (int i = 0; i < got && !p.full(); i++) p.feed(static_cast<unsigned char>(chunk[i]));
    }
    if (total >= STORY_FILE_MAX && !p.full())
        std::fprintf(stderr, "tidegate: %s: longer than a script can be (%d KB); the rest is not "
                             "read\n",
                     file, STORY_FILE_MAX / 1024);
    p.finish();
    FileRead_close(fp);
}
