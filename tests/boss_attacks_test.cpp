// The first volleys of every boss attack on every difficulty, pinned: a change to any routine
// (a constant, the order of its draws, a steering rule) moves a count or a digest here.
//
// Each stage has its own table below. To add an attack: append a row with the stage, attack
// and difficulty and zeros for the results, run the test, and copy the printed row in after
// checking the attack on screen.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "boss/boss_control.h"
#include "boss/bshot.h"
#include "boss/catalogue.h"
#include "field_fixture.h"

namespace {

struct volley_case_t {
    int stage, attack, difficult;
    int bullets;      // live boss bullets after the frames run
    uint64_t digest;  // positions, headings and speeds of bullets, lasers and familiars
    int rand_count;   // draws made (the transition's charge-up included)
};

constexpr int volley_frames = 240;  // frames run once the attack has begun

// Stage 1 (play.stage 0): Hozuki.
const volley_case_t stage1_cases[] = {
    {0, 0, 0, 143, 0x9ef5ef290c077c04ull, 108}, {0, 0, 1, 185, 0x45749641b3a24cf7ull, 159},
    {0, 0, 2, 290, 0xb3d9aba446f7c92eull, 156}, {0, 0, 3, 402, 0x17c708ef1a254109ull, 312},
    {0, 1, 0, 448, 0x9cdcb8e207e8d33eull, 240}, {0, 1, 1, 590, 0xdbc760db9e65b4b7ull, 240},
    {0, 1, 2, 724, 0xee3391aa6c918bf7ull, 240}, {0, 1, 3, 828, 0x47d2c525ce1b382eull, 240},
    {0, 2, 0, 160, 0xef33f466bd254089ull, 3},   {0, 2, 1, 150, 0xe8c8d65ec35d871cull, 3},
    {0, 2, 2, 150, 0x24536981e1bf5accull, 3},   {0, 2, 3, 121, 0xb58f94b6165c1d02ull, 3},
    {0, 3, 0, 257, 0x8529a9b011c0127dull, 162}, {0, 3, 1, 325, 0x0cf4631e6befbf3eull, 162},
    {0, 3, 2, 388, 0x827705fbfbbaafe0ull, 162}, {0, 3, 3, 351, 0x462894cd0fa82e52ull, 162},
    {0, 4, 0, 148, 0x1f12c64ad793f199ull, 11},  {0, 4, 1, 206, 0xe6c92e3fa878a13bull, 13},
    {0, 4, 2, 270, 0xf364f5ebd6694b0full, 17},  {0, 4, 3, 460, 0xee7669bbc3e0cd92ull, 23},
    {0, 5, 0, 120, 0xb3589c3b56677e75ull, 160}, {0, 5, 1, 147, 0xd98bf69744e1865cull, 160},
    {0, 5, 2, 198, 0x908840fe25bff51full, 160}, {0, 5, 3, 257, 0xb356c3385172cedaull, 160},
    {0, 6, 0, 130, 0x99f9c567daa365e3ull, 196}, {0, 6, 1, 170, 0x50bd0dade4ac9970ull, 200},
    {0, 6, 2, 245, 0x870ff5d3ba3fae19ull, 208}, {0, 6, 3, 356, 0x2f1c430751d22a1cull, 220},
};

// Stage 2 (play.stage 1): the mid-boss (0, 1) and the boss (2 to 9). Counted draws, checked by
// hand: attack 0 three per laser over its five burst frames (a second burst on Hard and
// Lunatic); 1 the charge-up's 160, two per bullet, one per laser and a draw per glide; 3 the
// charge-up and three per trail bullet of its four familiars over their 74 frames (Normal and
// Hard leave some out); 5 the charge-up, two for its glide, 200 of charge particles and two per
// flung bullet; 7 one per unaimed big bullet and one per glide; 9 only the charge-up.
const volley_case_t stage2_cases[] = {
    {1, 0, 0, 53, 0x857cee664f7e1fa0ull, 150},   {1, 0, 1, 51, 0xc0b32651d45cb437ull, 180},
    {1, 0, 2, 77, 0x1a565a3b6d9061fcull, 420},   {1, 0, 3, 98, 0xb975555a4edd4f9dull, 480},
    {1, 1, 0, 49, 0xca91eb3f3f949622ull, 322},   {1, 1, 1, 53, 0x9d4b527ab19f3134ull, 362},
    {1, 1, 2, 64, 0x9f55834e94961064ull, 418},   {1, 1, 3, 66, 0x610a5800480c6d32ull, 474},
    {1, 2, 0, 142, 0x54d87d9c6f8f0946ull, 0},    {1, 2, 1, 134, 0x9a3c503de73549b3ull, 0},
    {1, 2, 2, 104, 0x1f81db7c9ac0ef8cull, 1},    {1, 2, 3, 134, 0x5afbce69f5f1e8baull, 1},
    {1, 3, 0, 522, 0x2694ea3aa981543dull, 1936}, {1, 3, 1, 478, 0xfc72c249e0998d3bull, 1792},
    {1, 3, 2, 731, 0x266d97ec10445928ull, 2680}, {1, 3, 3, 766, 0x10fe1fdeadf3cb4full, 2824},
    {1, 4, 0, 146, 0x183aa03298c80ab8ull, 243},  {1, 4, 1, 178, 0xf4792ab8ce636c6bull, 261},
    {1, 4, 2, 202, 0xe335acb1ef5bfd6full, 327},  {1, 4, 3, 237, 0x8bf70c4418234757ull, 405},
    {1, 5, 0, 95, 0xecee3897a63ff35dull, 554},   {1, 5, 1, 117, 0x05e3ada93655fef8ull, 602},
    {1, 5, 2, 140, 0xfdb06f79336589f8ull, 650},  {1, 5, 3, 170, 0x96fedcd201da9a16ull, 722},
    {1, 6, 0, 94, 0x5bc8e72dfa21899aull, 226},   {1, 6, 1, 84, 0x7416a55051abb923ull, 224},
    {1, 6, 2, 99, 0x2966624cd818cd49ull, 253},   {1, 6, 3, 104, 0x695998cec4c919e0ull, 314},
    {1, 7, 0, 42, 0xecd33f2e80a671e4ull, 166},   {1, 7, 1, 53, 0x5793c147225f507full, 167},
    {1, 7, 2, 71, 0xa14233cfb1487200ull, 168},   {1, 7, 3, 99, 0x903bf5102403f654ull, 170},
    {1, 8, 0, 435, 0xbc23585f2cb05137ull, 480},  {1, 8, 1, 428, 0x9997b9ddc7aaf3e5ull, 536},
    {1, 8, 2, 426, 0xbdceb384954d7359ull, 622},  {1, 8, 3, 402, 0x8c164bee32597a6cull, 712},
    {1, 9, 0, 213, 0xa23c080440414636ull, 160},  {1, 9, 1, 224, 0xdb6564c51d7c20d3ull, 160},
    {1, 9, 2, 246, 0x151440e6b94c0a3dull, 160},  {1, 9, 3, 394, 0x275c656e3acda2e9ull, 160},
};

// Stage 3 (play.stage 2). Counted draws, checked by hand: the charge-up of a spell card's
// transition takes 160 (40 particles of four), each glide one (it lands on its first try here),
// and on top of these: attack 0 its opening U; 1 eight ring angles; 2 one new base at c = 216;
// 4 two bases; 5 the id and the base; 6 five or six bases and two ring angles; 8 its 20 frames
// of charge particles (200); 10 three per crossing line (13, 15, 16, 18 lines).
const volley_case_t stage3_cases[] = {
    {2, 0, 0, 171, 0x86f1f6f52d7f4425ull, 2},    {2, 0, 1, 224, 0x1465ff269737a374ull, 2},
    {2, 0, 2, 425, 0x2af8bad04e24b2c5ull, 2},    {2, 0, 3, 580, 0x059d533d0268ee25ull, 2},
    {2, 1, 0, 161, 0x4c1cae6208bf7b7dull, 168},  {2, 1, 1, 206, 0x6a1b09388e1fbe17ull, 168},
    {2, 1, 2, 235, 0x0e849a099d65b3aeull, 168},  {2, 1, 3, 270, 0x55dd7ce4e144ed6aull, 168},
    {2, 2, 0, 564, 0xe3476efa60733e41ull, 2},    {2, 2, 1, 694, 0x35b921c0078aaf81ull, 2},
    {2, 2, 2, 746, 0x6d9c132d1423d8c4ull, 2},    {2, 2, 3, 908, 0xce9287d9e5f2dff0ull, 2},
    {2, 3, 0, 130, 0x5d810fe61f1768baull, 161},  {2, 3, 1, 244, 0x7762a1b16678530full, 161},
    {2, 3, 2, 188, 0xa6014fe9d4a710adull, 161},  {2, 3, 3, 253, 0x18c3e04828a0634bull, 161},
    {2, 4, 0, 280, 0x858709b4eb90c3dcull, 3},    {2, 4, 1, 382, 0x0f217826fcd34200ull, 3},
    {2, 4, 2, 463, 0x83f19f7f670c39ffull, 3},    {2, 4, 3, 606, 0xf4a94ee0ba8090ffull, 3},
    {2, 5, 0, 181, 0x56d068f5f0d9e6fbull, 163},  {2, 5, 1, 223, 0xbaa6e93e8386880eull, 163},
    {2, 5, 2, 290, 0x5d2673ed22c67c24ull, 163},  {2, 5, 3, 386, 0x8b2622361bdaeb1dull, 163},
    {2, 6, 0, 317, 0x8f873150f11fbc3cull, 8},    {2, 6, 1, 418, 0xee4fef3cb8df38fbull, 8},
    {2, 6, 2, 436, 0xce90934e1d194adaull, 8},    {2, 6, 3, 527, 0xa24805eed7e73b27ull, 9},
    {2, 7, 0, 158, 0x4dd573c7ff225699ull, 160},  {2, 7, 1, 200, 0xcc18e1300d15d0c1ull, 160},
    {2, 7, 2, 288, 0x9fd03c2d71710769ull, 160},  {2, 7, 3, 394, 0xa3fab7f9145ec9d6ull, 160},
    {2, 8, 0, 550, 0xe980dc2a16bc561full, 202},  {2, 8, 1, 680, 0xbd176d43e165cf80ull, 202},
    {2, 8, 2, 945, 0xba6fb8255112d68cull, 202},  {2, 8, 3, 1048, 0x7b172f895bb03ea6ull, 202},
    {2, 9, 0, 155, 0xc41649107dfb4d2dull, 163},  {2, 9, 1, 174, 0x41169746afedd44dull, 163},
    {2, 9, 2, 214, 0xec222482d623c6deull, 163},  {2, 9, 3, 238, 0x2905a81cb4dc5769ull, 163},
    {2, 10, 0, 328, 0x02fb0879bf9d1fdcull, 199}, {2, 10, 1, 360, 0x8589ebc7ca740f3dull, 205},
    {2, 10, 2, 418, 0xb1309854f82b7d86ull, 208}, {2, 10, 3, 458, 0x70a5a5d767692a88ull, 214},
    {2, 11, 0, 420, 0xd89a0f374a85e398ull, 161}, {2, 11, 1, 483, 0x319310edeff723d6ull, 161},
    {2, 11, 2, 572, 0x11d1c0c433c8e472ull, 161}, {2, 11, 3, 552, 0xb9c0afb167840cb1ull, 161},
};

// Extra (play.stage 3, difficulty 4).
const volley_case_t extra_cases[] = {
    {3, 0, 4, 630, 0xf3d30356ba4673aaull, 3},
    {3, 1, 4, 622, 0xaabf9dadbc3861a6ull, 161},
    {3, 2, 4, 152, 0x31b6ce9a0b9f9e9aull, 486},
    {3, 3, 4, 100, 0xa5fbb45dd0a8aa13ull, 760},
    {3, 4, 4, 884, 0x01965d6facaa4ff0ull, 4},
    {3, 5, 4, 1412, 0x487d4807a69b1c50ull, 190},
    {3, 6, 4, 850, 0x809700a46276fc3bull, 3},
    {3, 7, 4, 218, 0x5a9a1b656a9d7bfcull, 331},
    {3, 8, 4, 223, 0x5ee6ec4013a911d7ull, 2},
    {3, 9, 4, 145, 0x4283ed39a2355f78ull, 365},
    {3, 10, 4, 884, 0x01965d6facaa4ff0ull, 4},
    {3, 11, 4, 116, 0xafce4bdd3e2cc6b4ull, 160},
    {3, 12, 4, 850, 0x809700a46276fc3bull, 3},
    {3, 13, 4, 159, 0x3227db449f57e414ull, 162},
    {3, 14, 4, 223, 0x5ee6ec4013a911d7ull, 2},
    {3, 15, 4, 533, 0x40cf378817ba2b18ull, 431},
    {3, 16, 4, 213, 0xeda31ed01c938d17ull, 5},
    {3, 17, 4, 76, 0xf1a69c9650d894b7ull, 394},
    {3, 18, 4, 166, 0x2dee0235de238188ull, 894},
    {3, 19, 4, 352, 0x450cf5ca25049a4cull, 163},
    {3, 20, 4, 271, 0x24b179a3c04c6065ull, 160},
};

class BossAttackTest : public FieldTest {
  protected:
    // The boss of the case's stage, set up for its attack as the end of the attack before it
    // would, and run through the transition until the routine has begun.
    void enter(const volley_case_t& c) {
        play.stage = c.stage;
        play.difficult = c.difficult;
        boss_sched_fill(c.stage);
        place(0, 192, 400);
        SRand(777);
        play.rand_count = 0;
        boss_start(c.attack >= boss_sched.first[1] ? 1 : 0);
        if (c.attack != boss.shotkind) boss_attack_setup(c.attack);
        for (int f = 0; f < 400 && boss.wait; f++) boss_update();
        ASSERT_EQ(boss.wait, 0);
        ASSERT_EQ(boss.shotkind, c.attack);
    }

    static uint64_t mix(uint64_t h, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; i++) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
        return h;
    }

    static uint64_t volley_digest() {
        uint64_t h = 14695981039346656037ull;
        for (const bullet_t& b : bshot.bullet) {
            if (!b.flag) continue;
            for (double v :
                 {b.x, b.y, b.angle, b.speed, double(b.kind), double(b.color), double(b.state)})
                h = mix(h, v);
        }
        for (const laser_t& l : laser) {
            if (!l.flag) continue;
            for (double v : {l.x, l.y, l.angle, l.length, l.width, l.hit_width}) h = mix(h, v);
        }
        for (const familiar_t& f : familiar) {
            if (!f.flag) continue;
            for (double v : {f.x, f.y, f.angle, f.speed}) h = mix(h, v);
        }
        return mix(mix(h, boss.x), boss.y);
    }

    void check(const volley_case_t* cases, int n) {
        for (int i = 0; i < n; i++) {
            const volley_case_t& c = cases[i];
            SetUp();
            enter(c);
            for (int f = 0; f < volley_frames; f++) {
                boss_update();
                laser_update();
            }
            int bullets = 0;
            for (const bullet_t& b : bshot.bullet) bullets += b.flag > 0;
            const uint64_t d = volley_digest();
            EXPECT_GT(bullets, 0) << "stage " << c.stage << " attack " << c.attack;
            if (bullets != c.bullets || d != c.digest || play.rand_count != c.rand_count) {
                ADD_FAILURE() << "stage " << c.stage << " attack " << c.attack << " difficulty "
                              << c.difficult;
                std::printf("    {%d, %d, %d, %d, 0x%016" PRIx64 "ull, %d},\n", c.stage, c.attack,
                            c.difficult, bullets, d, play.rand_count);
            }
        }
    }
};

TEST_F(BossAttackTest, Stage1FirstVolleys) {
    check(stage1_cases, sizeof stage1_cases / sizeof stage1_cases[0]);
}

TEST_F(BossAttackTest, Stage2FirstVolleys) {
    check(stage2_cases, sizeof stage2_cases / sizeof stage2_cases[0]);
}

TEST_F(BossAttackTest, Stage3FirstVolleys) {
    check(stage3_cases, sizeof stage3_cases / sizeof stage3_cases[0]);
}

TEST_F(BossAttackTest, ExtraFirstVolleys) {
    check(extra_cases, sizeof extra_cases / sizeof extra_cases[0]);
}

}  // namespace
