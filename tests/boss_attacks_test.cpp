// The first volleys of every boss attack on every difficulty, pinned: a change to any routine
// (a constant, the order of its draws, a steering rule) moves a count or a digest here.
//
// Each stage has its own table below. To add an attack: append a row with the stage, attack
// and difficulty and zeros for the results, run the test, and copy the printed row in after
// checking the attack on screen.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "boss/attack_table.h"
#include "boss/boss_control.h"
#include "boss/bshot.h"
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
    {0, 0, 0, 143, 0x593ef0a5a3b4fa38ull, 108}, {0, 0, 1, 185, 0x3a4a1ebf6d35f745ull, 159},
    {0, 0, 2, 290, 0xfa12ebb2f4e97a74ull, 156}, {0, 0, 3, 402, 0xdd5570c1b0d06fe9ull, 312},
    {0, 1, 0, 448, 0xb5430c774ac22285ull, 240}, {0, 1, 1, 590, 0x4e49871348e4ced3ull, 240},
    {0, 1, 2, 724, 0x2d5a66885426afa8ull, 240}, {0, 1, 3, 828, 0xf518c48e83d90863ull, 240},
    {0, 2, 0, 160, 0xddcdf9c2fb71a074ull, 3},   {0, 2, 1, 150, 0x755198038a9a44fbull, 3},
    {0, 2, 2, 150, 0x934837017059b402ull, 3},   {0, 2, 3, 121, 0xdbdd34cee10f34bfull, 3},
    {0, 3, 0, 257, 0x9b73af29b639b440ull, 162}, {0, 3, 1, 325, 0x6626753377d11e52ull, 162},
    {0, 3, 2, 388, 0x728bc2f437254111ull, 162}, {0, 3, 3, 351, 0xf72aede632c7a9feull, 162},
    {0, 4, 0, 148, 0x1da40096cfe09864ull, 11},  {0, 4, 1, 206, 0x95757633b5a38c18ull, 13},
    {0, 4, 2, 270, 0x4ec18245a9bafa38ull, 17},  {0, 4, 3, 460, 0xf1656c769a1e9e10ull, 23},
    {0, 5, 0, 120, 0x5e6007980d2febf8ull, 160}, {0, 5, 1, 147, 0xd704f4068b235cd8ull, 160},
    {0, 5, 2, 198, 0x7e5c6291c94df552ull, 160}, {0, 5, 3, 257, 0xa79e00a26aa814feull, 160},
    {0, 6, 0, 130, 0x297022ac0c49267cull, 196}, {0, 6, 1, 170, 0x8c0ed80eefa6872aull, 200},
    {0, 6, 2, 245, 0x177745fae51e90f9ull, 208}, {0, 6, 3, 356, 0xa254d0469115f1dcull, 220},
};

// Stage 2 (play.stage 1): the mid-boss (0, 1) and the boss (2 to 9). Counted draws, checked by
// hand: attack 0 three per laser over its five burst frames (a second burst on Hard and
// Lunatic); 1 the charge-up's 160, two per bullet, one per laser and a draw per glide; 3 the
// charge-up and three per trail bullet of its four familiars over their 74 frames (Normal and
// Hard leave some out); 5 the charge-up, two for its glide, 200 of charge particles and two per
// flung bullet; 7 one per unaimed big bullet and one per glide; 9 only the charge-up.
const volley_case_t stage2_cases[] = {
    {1, 0, 0, 53, 0x4375a9220d83ce16ull, 150},   {1, 0, 1, 51, 0xc64cc66e492d2642ull, 180},
    {1, 0, 2, 77, 0x1a565a3b6d9061fcull, 420},   {1, 0, 3, 98, 0xe342b290353d8ed2ull, 480},
    {1, 1, 0, 49, 0x5dbe4e0a79f4003full, 322},   {1, 1, 1, 53, 0x199858964fff98b3ull, 362},
    {1, 1, 2, 64, 0x64849d8b2e2b9d52ull, 418},   {1, 1, 3, 66, 0xeba7ae6ee213290dull, 474},
    {1, 2, 0, 142, 0x0887510493ca3d06ull, 0},    {1, 2, 1, 134, 0x9a3c503de73549b3ull, 0},
    {1, 2, 2, 104, 0x486902910ca00acaull, 1},    {1, 2, 3, 134, 0x5afbce69f5f1e8baull, 1},
    {1, 3, 0, 522, 0x5ff75fd408e73349ull, 1936}, {1, 3, 1, 478, 0xb600eb3b0d2d76a0ull, 1792},
    {1, 3, 2, 731, 0xb34953ead432118dull, 2680}, {1, 3, 3, 766, 0x5d5db10b8394f268ull, 2824},
    {1, 4, 0, 146, 0x25d3ff320870ecdeull, 243},  {1, 4, 1, 178, 0x1027de4c4b2e60dcull, 261},
    {1, 4, 2, 202, 0xaad9c8128ac6eee2ull, 327},  {1, 4, 3, 237, 0x151a1171e808aed2ull, 405},
    {1, 5, 0, 95, 0x3d67df28aa08561eull, 554},   {1, 5, 1, 117, 0xec934cfacfc22b41ull, 602},
    {1, 5, 2, 140, 0x1085c126b74880a6ull, 650},  {1, 5, 3, 170, 0x76b26090dd9bb2dbull, 722},
    {1, 6, 0, 94, 0x5bc8e72dfa21899aull, 226},   {1, 6, 1, 84, 0x7416a55051abb923ull, 224},
    {1, 6, 2, 99, 0x2966624cd818cd49ull, 253},   {1, 6, 3, 104, 0xae68c25342e547b8ull, 314},
    {1, 7, 0, 42, 0xecd33f2e80a671e4ull, 166},   {1, 7, 1, 53, 0x5793c147225f507full, 167},
    {1, 7, 2, 71, 0xf5ec004071d9fd54ull, 168},   {1, 7, 3, 99, 0x9fb9673d36af961aull, 170},
    {1, 8, 0, 435, 0xf9c3c8948f2a9c84ull, 480},  {1, 8, 1, 428, 0x5ad3052173fe8113ull, 536},
    {1, 8, 2, 426, 0xe019ee0411756152ull, 622},  {1, 8, 3, 402, 0x3f6230cab062196cull, 712},
    {1, 9, 0, 213, 0xcd7fde4c3133e16bull, 160},  {1, 9, 1, 224, 0xa567cd59d8e42e0dull, 160},
    {1, 9, 2, 246, 0x9efdc897d46e5476ull, 160},  {1, 9, 3, 394, 0xd1437f7596d8017bull, 160},
};

// Stage 3 (play.stage 2). Counted draws, checked by hand: the charge-up of a spell card's
// transition takes 160 (40 particles of four), each glide one (it lands on its first try here),
// and on top of these: attack 0 its opening U; 1 eight ring angles; 2 one new base at c = 216;
// 4 two bases; 5 the id and the base; 6 five or six bases and two ring angles; 8 its 20 frames
// of charge particles (200); 10 three per crossing line (13, 15, 16, 18 lines).
const volley_case_t stage3_cases[] = {
    {2, 0, 0, 171, 0x86f1f6f52d7f4425ull, 2},    {2, 0, 1, 224, 0x4aa5fba4804dc6cfull, 2},
    {2, 0, 2, 425, 0xb04ce5179bc9268eull, 2},    {2, 0, 3, 580, 0x25ef7132990677b8ull, 2},
    {2, 1, 0, 161, 0x76b33d4e0e507c0cull, 168},  {2, 1, 1, 206, 0x376c67272fb1b372ull, 168},
    {2, 1, 2, 235, 0x21c621e22b449548ull, 168},  {2, 1, 3, 270, 0xbe312bf1cd4b5b75ull, 168},
    {2, 2, 0, 564, 0x6f8b9cde2dabc4f0ull, 2},    {2, 2, 1, 694, 0x13f885bc6e24c8f3ull, 2},
    {2, 2, 2, 746, 0x6a98d8fee3303a60ull, 2},    {2, 2, 3, 908, 0x5551edbe5bc08c3aull, 2},
    {2, 3, 0, 130, 0x6fa58845b6838b15ull, 161},  {2, 3, 1, 244, 0x7762a1b16678530full, 161},
    {2, 3, 2, 188, 0x708789999a7f0821ull, 161},  {2, 3, 3, 253, 0x38c8dad81496be59ull, 161},
    {2, 4, 0, 280, 0xe9faffa7f3e74287ull, 3},    {2, 4, 1, 382, 0x0e01c956f0de3962ull, 3},
    {2, 4, 2, 463, 0x1ac740294eadeb5bull, 3},    {2, 4, 3, 606, 0x4b120cebc2e0035aull, 3},
    {2, 5, 0, 181, 0x03a0e83f190cd7f0ull, 163},  {2, 5, 1, 223, 0xbaa6e93e8386880eull, 163},
    {2, 5, 2, 290, 0x3f8d54f99f80df77ull, 163},  {2, 5, 3, 386, 0xd90a0a14d4a7d6eeull, 163},
    {2, 6, 0, 317, 0x29351f8452f10992ull, 8},    {2, 6, 1, 418, 0x7b071d6bc7ab3d00ull, 8},
    {2, 6, 2, 436, 0x77f820be2ac26733ull, 8},    {2, 6, 3, 527, 0xa24805eed7e73b27ull, 9},
    {2, 7, 0, 158, 0x32903368a04cc871ull, 160},  {2, 7, 1, 200, 0xf7744073b2180291ull, 160},
    {2, 7, 2, 288, 0x288d7095df8c8446ull, 160},  {2, 7, 3, 394, 0x07f412b96084b526ull, 160},
    {2, 8, 0, 550, 0x3e6397416d9cadd7ull, 202},  {2, 8, 1, 680, 0x73022529c3559fc7ull, 202},
    {2, 8, 2, 945, 0x4a8ec854a541a180ull, 202},  {2, 8, 3, 1048, 0xbfce3d2589fbe496ull, 202},
    {2, 9, 0, 155, 0xac0054b4978ad156ull, 163},  {2, 9, 1, 174, 0x57b78dbd8006ac16ull, 163},
    {2, 9, 2, 214, 0xa235bda097062ecbull, 163},  {2, 9, 3, 238, 0xe86b73939c1b8e55ull, 163},
    {2, 10, 0, 328, 0xdba3a2060c8f65e1ull, 199}, {2, 10, 1, 360, 0x17e73928ae285040ull, 205},
    {2, 10, 2, 418, 0x5fb3cb43cacdcb90ull, 208}, {2, 10, 3, 458, 0x1df4c70d786697a8ull, 214},
    {2, 11, 0, 420, 0xdca3f393da346f28ull, 161}, {2, 11, 1, 483, 0xddbc9edb073c30deull, 161},
    {2, 11, 2, 572, 0xc2a5cf9043b94342ull, 161}, {2, 11, 3, 552, 0x586fffb2456a0e00ull, 161},
};

// Extra (play.stage 3, difficulty 4).
const volley_case_t extra_cases[] = {
    {3, 0, 4, 630, 0x79aad979b0d31f4bull, 3},
    {3, 1, 4, 622, 0x1d4235ae1a8cbc28ull, 161},
    {3, 2, 4, 152, 0x6c68f6b7ce98d6c3ull, 486},
    {3, 3, 4, 100, 0xa5fbb45dd0a8aa13ull, 760},
    {3, 4, 4, 884, 0xcb0f2124f0b031a2ull, 4},
    {3, 5, 4, 1412, 0x0093042868b1f172ull, 190},
    {3, 6, 4, 850, 0x6e04bbe796b5a754ull, 3},
    {3, 7, 4, 218, 0xfa9b4cdf6a7a4973ull, 331},
    {3, 8, 4, 223, 0xf2cc1ee24288e9a6ull, 2},
    {3, 9, 4, 145, 0x6f2e82b27b9967fbull, 365},
    {3, 10, 4, 884, 0xcb0f2124f0b031a2ull, 4},
    {3, 11, 4, 116, 0xafce4bdd3e2cc6b4ull, 160},
    {3, 12, 4, 850, 0x6e04bbe796b5a754ull, 3},
    {3, 13, 4, 159, 0xc3809af43004be44ull, 162},
    {3, 14, 4, 223, 0xf2cc1ee24288e9a6ull, 2},
    {3, 15, 4, 533, 0xfe127bd89406ab32ull, 431},
    {3, 16, 4, 213, 0x0aba1c8dbde71a93ull, 5},
    {3, 17, 4, 76, 0x48e26c701de235c9ull, 394},
    {3, 18, 4, 166, 0xd81d76fe0290a323ull, 894},
    {3, 19, 4, 352, 0x3995d8e16cdf8d61ull, 163},
    {3, 20, 4, 271, 0x835da418304d6c5eull, 160},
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
