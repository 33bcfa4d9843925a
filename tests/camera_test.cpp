// The camera frame: where it starts and how it chases, who it catches and hurts when it fires,
// what firing clears and shows, and where a point of the field lands in the picture it takes.
#include "field/camera.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "field_fixture.h"
#include "kit_dir_fixture.h"

namespace {

class CameraTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        boss.flag = 1;
        boss.x = 192;
        boss.y = 120;
    }
    // Runs the frame's own update until it has fired and shown its picture.
    void run_photograph() {
        for (int i = 0; i < 47 && camera.active; i++) camera_update();
    }
};

TEST_F(CameraTest, StartsBesideTheBossAndChasesThePlayer) {
    place(0, 192, 400);
    camera.active = 1;
    camera_update();
    // 25 pixels from the boss toward the player, then one 2.2-pixel step on.
    EXPECT_DOUBLE_EQ(camera.x, 192);
    EXPECT_NEAR(camera.y, 120 + 25 + 2.2, 1e-9);
    EXPECT_EQ(camera.alpha, 0);
    EXPECT_EQ(camera.cnt, 1);
    for (int i = 1; i < 8; i++) camera_update();
    EXPECT_EQ(camera.alpha, 24 * 7);
    camera_update();
    EXPECT_EQ(camera.alpha, 192);
    EXPECT_NEAR(camera.y, 120 + 25 + 9 * 2.2, 1e-9);
    // The test rectangle is put back at once: no laser is left on the field while it chases.
    for (const laser_t& l : laser) EXPECT_EQ(l.flag, 0);
}

// The frame is 248 wide but only its middle (the hurting core, 14% in from each end) catches.
TEST_F(CameraTest, CatchesOnlyAPlayerWhoseCentreIsInTheHurtingCore) {
    struct Case {
        double dx, dy;
        int caught;
    };
    const Case cases[] = {{0, 0, 1}, {88, 0, 1}, {-88, 89, 1}, {91, 0, 0}, {0, 91, 0}, {120, 0, 0}};
    for (const Case& k : cases) {
        std::memset(&camera, 0, sizeof camera);
        camera.active = 1;
        camera.cnt = 10;  // past its start: the frame stays where it is put
        camera.x = 200;
        camera.y = 250;
        place(0, 200 + k.dx, 250 + k.dy);
        camera_update();
        EXPECT_EQ(camera.caught, k.caught) << k.dx << "," << k.dy;
    }
}

TEST_F(CameraTest, FiringHurtsAPlayerStandingStillButNotOneWhoLeftAFrameEarlier) {
    for (const bool leave : {false, true}) {
        SetUp();
        place(0, 192, 300);
        camera.active = 1;
        while (camera.cnt <= 45) step();  // the frame has fired: its rectangle is on the field
        ASSERT_EQ(laser[0].flag, 1);
        EXPECT_EQ(se_flag[29], 1);
        if (leave) place(0, 192, 440);
        step();
        EXPECT_EQ(pl.state, leave ? 0 : 1) << (leave ? "left" : "stayed");
        EXPECT_EQ(camera.active, 0);
    }
}

TEST_F(CameraTest, FiringClearsEveryLaserAndShowsThePictureWhereTheFrameWas) {
    place(0, 100, 300);
    laser_spawn(0, 3, 5, 50, 50, 1.0, 0, 100, 10, 0.5);
    camera.active = 1;
    camera.photo = 7;
    run_photograph();
    EXPECT_EQ(camera.active, 0);
    EXPECT_EQ(camera.cnt, 0);
    for (const laser_t& l : laser) EXPECT_EQ(l.flag, 0);
    int shown = 0;
    for (const mes_t& m : mes) {
        if (m.flag == 0) continue;
        shown++;
        EXPECT_EQ(m.kind, 49);
        EXPECT_EQ(m.image, 7);
        EXPECT_EQ(m.alpha, 255);
        EXPECT_DOUBLE_EQ(m.scale, 1);
        EXPECT_DOUBLE_EQ(m.x, camera.x);
        EXPECT_DOUBLE_EQ(m.y, camera.y);
    }
    EXPECT_EQ(shown, 1);
    // The next photograph starts beside the boss again, not where the last one was taken.
    camera.active = 1;
    camera_update();
    EXPECT_NEAR(std::hypot(camera.x - boss.x, camera.y - boss.y), 25, 2.3);
}

// ---- the picture: drawn on the offscreen back end and read back ----

class CameraPicture : public KitDirTest {
  protected:
    void SetUp() override {
        KitDirTest::SetUp();
        start_kit(KIT_BACKEND_OFFSCREEN);
        SetDrawScreen(DX_SCREEN_BACK);
        img.film = MakeGraph(248, 180);
        std::memset(&camera, 0, sizeof camera);
    }
    void TearDown() override {
        std::memset(&camera, 0, sizeof camera);
        img.film = 0;
        KitDirTest::TearDown();
    }
};

// A bright mark at a field point is found in the picture at that point's place inside the
// frame's rectangle clipped to the field, for a frame in the open and frames cut by the edges.
TEST_F(CameraPicture, AFieldPointLandsAtItsPlaceInsideTheClippedRectangle) {
    struct Case {
        double cx, cy;       // frame centre (field)
        int x1, y1, x2, y2;  // expected screen rectangle
        double px, py;       // a marked field point inside it
    };
    const Case cases[] = {
        {192, 224, 100, 150, 348, 330, 250, 300},  // in the open
        {30, 20, 32, 16, 186, 126, 10, 5},         // cut by the left and top edges
        {380, 440, 288, 366, 416, 464, 370, 440},  // cut by the right and bottom edges
    };
    for (const Case& k : cases) {
        camera.x = k.cx;
        camera.y = k.cy;
        int x1, y1, x2, y2;
        ASSERT_TRUE(camera_capture_rect(x1, y1, x2, y2));
        EXPECT_EQ(x1, k.x1);
        EXPECT_EQ(y1, k.y1);
        EXPECT_EQ(x2, k.x2);
        EXPECT_EQ(y2, k.y2);
        ClearDrawScreen();
        const int sx = static_cast<int>(k.px) + FIELD_X, sy = static_cast<int>(k.py) + FIELD_Y;
        DrawBox(sx, sy, sx + 2, sy + 2, GetColor(255, 255, 255), TRUE);
        camera.shot = 1;
        camera_capture();
        EXPECT_EQ(camera.shot, 0);
        int w = 0, h = 0;
        GetGraphSize(camera.photo, &w, &h);
        EXPECT_EQ(w, x2 - x1);
        EXPECT_EQ(h, y2 - y1);
        ClearDrawScreen();
        DrawGraph(0, 0, camera.photo, FALSE);
        SaveDrawScreen(0, 0, 640, 480, "photo.bmp");
        bmp_t p;
        ASSERT_TRUE(read_bmp("photo.bmp", &p));
        int r, g, b;
        p.px(sx - x1, sy - y1, &r, &g, &b);
        EXPECT_GT(g, 200) << k.cx << "," << k.cy;
        p.px(sx - x1 + 6, sy - y1 + 6, &r, &g, &b);
        EXPECT_LT(g, 50);
    }
    // Far outside the field there is nothing to take: the last picture stays.
    const int last = camera.photo;
    camera.x = -200;
    camera.shot = 1;
    camera_capture();
    EXPECT_EQ(camera.photo, last);
    EXPECT_EQ(camera.shot, 0);
}

}  // namespace
