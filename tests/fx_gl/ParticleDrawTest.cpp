#include <gtest/gtest.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "app/Frame.h"
#include "app/Statics.h"
#include "common/Random.h"
#include "fx/BurstEffect.h"
#include "fx/ParticleEmitter.h"
#include "fx/PlumeEffect.h"
#include "support/FakePlatform.h"
#include "support/GlTestWindow.h"
#include "support/SameParticle.h"

namespace {

// The game's view, set up by the game's own start-up and size handling: 45 degrees over
// 800 x 600, the camera at z = 20 looking at the origin.
void gameView()
{
    initGl();
    resizeGl(800, 600);
    camera.apply();
}

// The state the game's frame leaves before the effects draw.
void gameState()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
}

std::array<double, 2> project(double x, double y, double z)
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
}

// Runs `body` with the effects' constructors reading "flare.tga" from the assets folder.
template <typename Body> void inAssets(Body body)
{
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(BATTLE_ASSETS), 0);
    body();
    ASSERT_EQ(chdir(previous), 0);
}

// A TGA of one row written for the test, `texels` stored B, G, R (, A) as the file format
// has them, removed when the process ends (the emitters have read it by then).
std::string rowFile(const std::string &name, int bits, const std::vector<unsigned char> &texels)
{
    // Named after this process: CTest runs each case as a process of its own, side by side,
    // and two of them writing one file would hand a reader a file cut short.
    std::string path = ::testing::TempDir() + "fx_gl_" + name + "_" + std::to_string(bits) + "_" +
                       std::to_string(getpid()) + ".tga";
    auto width = static_cast<unsigned char>(texels.size() / static_cast<size_t>(bits / 8));
    std::vector<unsigned char> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width, 0, 1, 0, static_cast<unsigned char>(bits), 0};
    bytes.insert(bytes.end(), texels.begin(), texels.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    static struct RemovedAtExit {
        std::vector<std::string> paths;
        ~RemovedAtExit()
        {
            for (const std::string &written : paths)
                std::remove(written.c_str());
        }
    } files;
    files.paths.push_back(path);
    return path;
}

// A 2 x 1 TGA: the first (left) texel red, the second green.
std::string twoTexelFile(int bits)
{
    if (bits == 32)
        return rowFile("two_texels", bits, {0, 0, 255, 255, 0, 255, 0, 0}); // the green texel transparent
    return rowFile("two_texels", bits, {0, 0, 255, 0, 255, 0});
}

// A 1 x 1 white TGA: a particle drawn with it shows its own colour.
std::string whiteTexelFile()
{
    return rowFile("white_texel", 24, {255, 255, 255});
}

// A white particle of `size` at a pixel position, spawned exactly there: an empty emission
// first brings the previous position along, and the jitter range holds only 0.
// (Or of the colour given.)
std::unique_ptr<ParticleEmitter> particleAt(float x, float y, float size, const char *texture, float life = 10.0f,
                                            std::array<float, 3> colour = {1.0f, 1.0f, 1.0f})
{
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->setPosition(x, y, 0.0f);
    emitter->setColors(colour[0], colour[1], colour[2], colour[0], colour[1], colour[2]);
    emitter->setAlpha(1.0f, 1.0f);
    emitter->setSize(size, size);
    emitter->setLife(life);
    if (texture)
        emitter->loadTexture(texture);
    emitter->update(1.0f, ParticleEmitter::AdvanceOnly, 0.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 0.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    return emitter;
}

class ParticlePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTestWindow::open());
        gameView();
        gameState();
        Random::seed(2024);
        fake.clock = 1000;
    }

    FakePlatform fake;
};

// A burst after one frame, over an opaque quad in front of it that was drawn with the
// depth test on: the particles show anyway, and add to the quad's colour.
TEST_F(ParticlePixels, BurstIsBlendedOverTheSceneAroundTheCentre)
{
    FakePlatform::Installed use(fake);
    std::unique_ptr<BurstEffect> burst;
    inAssets([&] { burst = std::make_unique<BurstEffect>(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f); });
    ASSERT_EQ(burst->getEmitter().getTexture().width, 64u);
    burst->draw();
    fake.clock = 1100;
    burst->burst(1000);
    fake.clock = 1116;

    glColor3f(0.0f, 0.0f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(-20.0f, -20.0f, 5.0f);
    glVertex3f(20.0f, -20.0f, 5.0f);
    glVertex3f(20.0f, 20.0f, 5.0f);
    glVertex3f(-20.0f, 20.0f, 5.0f);
    glEnd();
    GlTestWindow::Pixels before = GlTestWindow::read();
    ASSERT_EQ(before.at(400, 300)[0], 0);
    ASSERT_GE(before.at(400, 300)[2], 120);

    burst->draw();
    GlTestWindow::Pixels after = GlTestWindow::read();
    ASSERT_EQ(burst->getEmitter().getLiveCount(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(burst->getEmitter().getParticle(i).position[2], 4.0f) << "behind the quad";

    auto centre = after.at(400, 300);
    EXPECT_GE(centre[0], 250);                    // red particles
    EXPECT_GE(centre[2], before.at(400, 300)[2]); // added to the quad, not drawn over it
    int brighter = 0;
    for (int y = 250; y < 350; ++y)
        for (int x = 350; x < 450; ++x)
            if (after.at(x, y)[0] > 128 && after.at(x, y)[2] >= before.at(x, y)[2])
                ++brighter;
    EXPECT_GT(brighter, 9000);
    for (auto [x, y] : {std::pair{5, 5}, std::pair{794, 594}, std::pair{100, 500}, std::pair{700, 80}})
        EXPECT_EQ(after.at(x, y), before.at(x, y)) << x << ", " << y;

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// The plume's particles start at (3, 0, 0) in world units, at rest, right of the centre.
TEST_F(ParticlePixels, PlumeStartsAtThreeUnitsRightOfTheCentre)
{
    FakePlatform::Installed use(fake);
    std::unique_ptr<PlumeEffect> plume;
    inAssets([&] { plume = std::make_unique<PlumeEffect>(3.0f, 0.0f, 0.0f, 300, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f); });
    plume->draw();
    EXPECT_EQ(GlTestWindow::read().countLit(0, 0, 800, 600, 8), 0) << "the first frame emits nothing";

    fake.clock = 1100;
    gameState();
    plume->draw();
    GlTestWindow::Pixels pixels = GlTestWindow::read();
    const ParticleEmitter &emitter = plume->getEmitter();
    ASSERT_EQ(emitter.getLiveCount(), 0);
    int spawned = 0;
    for (int i = 0; i < ParticleEmitter::poolSize; ++i) {
        const Particle &p = emitter.getParticle(i);
        if (p.age < 0.0f)
            continue;
        ++spawned;
        EXPECT_LE(std::fabs(p.position[0] - 3.0f), 0.5f);
        EXPECT_LE(std::fabs(p.position[1]), 0.5f);
        EXPECT_LE(std::fabs(p.position[2]), 0.5f);
        auto [x, y] = project(p.position[0], p.position[1], p.position[2]);
        EXPECT_GT(pixels.at(static_cast<int>(x), static_cast<int>(y))[0], 64) << "slot " << i;
    }
    EXPECT_EQ(spawned, 30);

    // (3, 0, 0) lands 3 / (20 tan 22.5 degrees) of the half-height right of the centre.
    double expectedX = 400.0 + 300.0 * 3.0 / (20.0 * std::tan(22.5 * M_PI / 180.0));
    auto [x, y] = project(3.0, 0.0, 0.0);
    EXPECT_NEAR(x, expectedX, 1e-3); // GL keeps its matrices in single precision
    EXPECT_NEAR(y, 300.0, 1e-3);
    EXPECT_NEAR(expectedX, 508.64, 0.01);

    double sumX = 0, sumY = 0;
    int lit = 0;
    for (int py = 0; py < 600; ++py)
        for (int px = 0; px < 800; ++px) {
            auto c = pixels.at(px, py);
            if (c[0] > 32) {
                sumX += px;
                sumY += py;
                ++lit;
                EXPECT_LE(c[2], c[0]) << px << ", " << py;
            }
        }
    ASSERT_GT(lit, 1000);
    EXPECT_NEAR(sumX / lit, expectedX, 8.0);
    EXPECT_NEAR(sumY / lit, 300.0, 8.0);
    EXPECT_EQ(pixels.countLit(0, 0, 440, 600, 32), 0);
    EXPECT_EQ(pixels.countLit(580, 0, 800, 600, 32), 0);
}

struct MirrorCase {
    int bits;
    int x; // pixel column inside the 200-pixel square from 300 to 500
    std::array<uint8_t, 3> colour;
};
class TextureOnParticle : public ::testing::TestWithParam<MirrorCase> {};

// s runs from 1 on the left to 0 on the right, so the file's second texel shows on the
// left; a 32-bit texture's alpha scales the additive blend.
TEST_P(TextureOnParticle, IsMirroredLeftToRightInRgbOrder)
{
    auto [bits, x, colour] = GetParam();
    ASSERT_TRUE(GlTestWindow::open());
    GlTestWindow::pixelView();
    gameState();
    auto emitter = particleAt(400.0f, 300.0f, 200.0f, twoTexelFile(bits).c_str());
    ASSERT_NE(emitter->getTexture().data, nullptr);
    emitter->draw();
    auto seen = GlTestWindow::read().at(x, 300);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(seen[i], colour[i], 2) << "channel " << i;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Textures, TextureOnParticle, ::testing::Values(
    MirrorCase{24, 350, {0, 255, 0}}, MirrorCase{24, 450, {255, 0, 0}}, MirrorCase{24, 250, {0, 0, 0}},
    MirrorCase{32, 350, {0, 0, 0}}, MirrorCase{32, 450, {255, 0, 0}}));
// clang-format on

struct CornerCase {
    int x, y; // a pixel inside the second particle (200 pixels square from 450, 200), near a corner
};
class ParticleCorner : public ::testing::TestWithParam<CornerCase> {};

// A blue particle drawn after a red one, both over a white texel: each of its corners is its
// own blue, none takes the colour the red particle left current.
TEST_P(ParticleCorner, ShowsOnlyItsOwnColour)
{
    auto [x, y] = GetParam();
    ASSERT_TRUE(GlTestWindow::open());
    GlTestWindow::pixelView();
    gameState();
    std::string white = whiteTexelFile();
    auto red = particleAt(200.0f, 300.0f, 200.0f, white.c_str(), 10.0f, {1.0f, 0.0f, 0.0f});
    auto blue = particleAt(550.0f, 300.0f, 200.0f, white.c_str(), 10.0f, {0.0f, 0.0f, 1.0f});
    red->draw();
    blue->draw();
    GlTestWindow::Pixels pixels = GlTestWindow::read();
    EXPECT_EQ(pixels.at(200, 300), (std::array<uint8_t, 3>{255, 0, 0})) << "the red particle";
    EXPECT_EQ(pixels.at(x, y), (std::array<uint8_t, 3>{0, 0, 255}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Corners, ParticleCorner, ::testing::Values(
    CornerCase{455, 205}, CornerCase{644, 205}, CornerCase{455, 394}, CornerCase{644, 394}, CornerCase{550, 300}));
// clang-format on

class DrawState : public ::testing::TestWithParam<bool> {};

TEST_P(DrawState, RestoresDepthTestingAndSwitchesBlendingAndTexturingOff)
{
    ASSERT_TRUE(GlTestWindow::open());
    GlTestWindow::pixelView();
    gameState();
    if (!GetParam())
        glDisable(GL_DEPTH_TEST);
    std::unique_ptr<ParticleEmitter> flare = particleAt(400.0f, 300.0f, 50.0f, BATTLE_ASSETS "/flare.tga");
    std::unique_ptr<ParticleEmitter> small = particleAt(200.0f, 300.0f, 50.0f, twoTexelFile(24).c_str());
    std::unique_ptr<ParticleEmitter> bare = particleAt(600.0f, 300.0f, 50.0f, nullptr);
    struct Expected {
        const ParticleEmitter *emitter;
        GLint width;
    } draws[] = {{flare.get(), 64}, {small.get(), 2}, {bare.get(), 0}, {flare.get(), 64}};
    for (const Expected &draw : draws) {
        std::vector<Particle> before(1, draw.emitter->getParticle(0));
        draw.emitter->draw();
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GetParam() ? GL_TRUE : GL_FALSE);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLint binding = -1, width = -1, minFilter = 0, magFilter = 0, alignment = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(binding, 0) << "the default texture, re-specified";
        EXPECT_EQ(width, draw.width);
        EXPECT_EQ(minFilter, GL_LINEAR);
        EXPECT_EQ(magFilter, GL_LINEAR);
        EXPECT_EQ(alignment, 4) << "the client's pixel store is put back";
        EXPECT_TRUE(sameParticle(before[0], draw.emitter->getParticle(0)))
            << "drawing changes no particle";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DepthTest, DrawState, ::testing::Values(true, false));
// clang-format on

// Lifetime 1, advanced by quarter seconds: drawn after three advances, gone after four.
TEST(ParticleLifetime, IsNotDrawnInTheFrameWhoseAdvanceFreesIt)
{
    const struct {
        float now;
        bool drawn;
    } frames[] = {{1.25f, true}, {1.5f, true}, {1.75f, true}, {2.0f, false}};
    ASSERT_TRUE(GlTestWindow::open());
    GlTestWindow::pixelView();
    auto emitter = particleAt(400.0f, 300.0f, 40.0f, nullptr, 1.0f);
    for (const auto &frame : frames) {
        gameState();
        emitter->update(frame.now, ParticleEmitter::AdvanceOnly, 0.0f);
        emitter->draw();
        EXPECT_EQ(GlTestWindow::read().countLit(380, 280, 420, 320) > 1000, frame.drawn) << "at " << frame.now;
    }
}

} // namespace
