// Whole frames of the game in a real GL context (run from the assets folder on a display,
// as bench/run does): the game's own frame with no particle alive, the same frame with the
// burst kept at the whole pool (2000 particles), and that frame with the same quads drawn
// by one glDrawArrays instead of a strip of immediate-mode calls each (the best the fixed
// pipeline does; the pixels are checked equal first). Swaps do not wait for the refresh
// (swap interval 0), so each time is the frame's own cost.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "app/Frame.h"
#include "app/GlWindow.h"
#include "app/Statics.h"
#include "platform/Platform.h"
#include "ui/MessageBanner.h"

namespace {

void swap()
{
    platform().swapBuffers(GlWindow::instance().getDeviceContext());
}

// Every free slot of the burst filled again, so every frame draws the whole pool.
void topUpBurst()
{
    burstEffect.burst(ParticleEmitter::poolSize);
}

// The living particles of an emitter as plain triangles: the two of each particle's strip,
// with its colour on every vertex.
struct Vertex {
    float s, t, r, g, b, a, x, y, z;
};

void drawAsOneArray(const ParticleEmitter &emitter, std::vector<Vertex> &vertices)
{
    vertices.clear();
    for (int i = 0; i < ParticleEmitter::poolSize; ++i) {
        const Particle &p = emitter.getParticle(i);
        if (p.age < 0.0f)
            continue;
        const Particle::Square q = p.square();
        const float *c = p.color;
        Vertex v0{1, 1, c[0], c[1], c[2], c[3], q.left, q.top, q.z}, v1{0, 1, c[0], c[1], c[2], c[3], q.right, q.top, q.z};
        Vertex v2{1, 0, c[0], c[1], c[2], c[3], q.left, q.bottom, q.z};
        Vertex v3{0, 0, c[0], c[1], c[2], c[3], q.right, q.bottom, q.z};
        vertices.insert(vertices.end(), {v0, v1, v2, v2, v1, v3});
    }
    emitter.beginDraw();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].s);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &vertices[0].r);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glPopClientAttrib();
    ParticleEmitter::endDraw();
    // The current colour is left as the last particle's, as the strips leave it.
    if (!vertices.empty()) {
        const Vertex &last = vertices.back();
        glColor4f(last.r, last.g, last.b, last.a);
    }
}

// The game's frame (drawFrame) with its last step, the burst's draw, made one array.
void drawFrameWithArrayBurst(std::vector<Vertex> &vertices)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    camera.apply();
    MessageBanner::instance().draw();
    plumeEffect.draw();
    burstEffect.advance();
    drawAsOneArray(burstEffect.getEmitter(), vertices);
}

std::vector<uint8_t> backBuffer()
{
    std::vector<uint8_t> rgb(std::size_t{800} * 600 * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The same particles drawn both ways give the same picture.
bool sameQuadsGiveSamePixels()
{
    std::vector<Vertex> vertices;
    burstEffect.advance(); // the first advance frees the pool's slots
    topUpBurst();
    burstEffect.advance();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.apply();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    burstEffect.getEmitter().draw();
    std::vector<uint8_t> strips = backBuffer();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawAsOneArray(burstEffect.getEmitter(), vertices);
    std::vector<uint8_t> array = backBuffer();
    int lit = 0;
    for (uint8_t c : strips)
        lit += c > 64;
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < strips.size(); ++i)
        if (strips[i] != array[i]) {
            ++differ;
            most = std::max(most, std::abs(strips[i] - array[i]));
        }
    if (differ)
        std::fprintf(stderr, "fx_gl_bench: %d of %zu channels differ, by up to %d\n", differ, strips.size(), most);
    return burstEffect.getEmitter().getLiveCount() > 0 && lit > 10000 && differ == 0;
}

// The plume's two seconds of emission from the start, and every particle's life, over.
void untilNoParticleIsAlive()
{
    while (plumeEffect.getEmitter().getLiveCount() != 0 || platform().timeMs() < 2500 ||
           burstEffect.getEmitter().getLiveCount() != 0) {
        drawFrame();
        swap();
    }
}

void EmptyFrame(benchmark::State &state)
{
    untilNoParticleIsAlive(); // the burst frames may have run just before
    for (auto _ : state) {
        drawFrame();
        swap();
    }
    glFinish();
    if (burstEffect.getEmitter().getLiveCount() != 0 || plumeEffect.getEmitter().getLiveCount() != 0)
        state.SkipWithError("particles were alive");
    state.counters["particles"] = 0;
}
BENCHMARK(EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BurstFrame(benchmark::State &state)
{
    double live = 0;
    for (auto _ : state) {
        topUpBurst();
        drawFrame();
        swap();
        live += burstEffect.getEmitter().getLiveCount();
    }
    glFinish();
    state.counters["particles"] = live / static_cast<double>(state.iterations());
}
BENCHMARK(BurstFrame)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BurstFrameAsOneArray(benchmark::State &state)
{
    std::vector<Vertex> vertices;
    double live = 0;
    for (auto _ : state) {
        topUpBurst();
        drawFrameWithArrayBurst(vertices);
        swap();
        live += burstEffect.getEmitter().getLiveCount();
    }
    glFinish();
    state.counters["particles"] = live / static_cast<double>(state.iterations());
}
BENCHMARK(BurstFrameAsOneArray)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!GlWindow::instance().create("Skarnfold", 800, 600, 32, false)) {
        std::fprintf(stderr, "fx_gl_bench: no GL window (is DISPLAY set?)\n");
        return 1;
    }
    if (!burstEffect.getEmitter().getTexture().data) {
        std::fprintf(stderr, "fx_gl_bench: flare.tga did not load (run it from the assets folder)\n");
        return 1;
    }
    platform().setSwapInterval(0);
    initGl();
    resizeGl(800, 600);
    if (!sameQuadsGiveSamePixels()) {
        std::fprintf(stderr, "fx_gl_bench: one glDrawArrays does not draw what the strips draw\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
