// Whole frames in a real GL context (run it on a display, e.g. under tests/with-xvfb):
// an empty clear-and-swap frame next to frames that draw 2000 live burst particles, so
// the ratio shows what the particles cost.
#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>
#include <cstdio>
#include <memory>
#include "app/GlWindow.h"
#include "common/Random.h"
#include "fx/BurstEffect.h"
#include "platform/Platform.h"

namespace {

// The game's GL state and view: black clear, depth test, 45 degrees, camera at z = 20.
void gameView()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 800.0 / 600.0, static_cast<double>(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
}

void swap()
{
    platform().swapBuffers(GlWindow::instance().getDeviceContext());
}

void EmptyFrame(benchmark::State &state)
{
    gameView();
    for (auto _ : state) {
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swap();
    }
    glFinish();
}
BENCHMARK(EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// Two bursts' worth (the whole pool) of the game's burst, aged by the argument in
// milliseconds first: at 16 they crowd the centre, at 500 they have spread and shrunk.
// The particles then age by 2^-20 s a frame, so all 2000 stay alive however long it runs.
void BurstFrame(benchmark::State &state)
{
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(BATTLE_ASSETS) != 0) {
        state.SkipWithError("no assets folder");
        return;
    }
    auto burst = std::make_unique<BurstEffect>(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
    if (chdir(previous) != 0 || !burst->getEmitter().getTexture().data) {
        state.SkipWithError("flare.tga did not load");
        return;
    }
    ParticleEmitter &emitter = burst->getEmitter();
    Random::seed(1);
    float now = 1.0f;
    emitter.update(now, ParticleEmitter::AdvanceOnly, 0.0f);
    emitter.update(now, ParticleEmitter::EmitOnly, static_cast<float>(ParticleEmitter::poolSize));
    now += static_cast<float>(state.range(0)) * 0.001f;
    emitter.update(now, ParticleEmitter::AdvanceOnly, 0.0f);

    gameView();
    for (auto _ : state) {
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1.0f, 1.0f, 1.0f);
        gluLookAt(0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        now += 1.0f / 1048576.0f;
        emitter.update(now, ParticleEmitter::AdvanceOnly, 0.0f);
        emitter.draw();
        swap();
    }
    glFinish();
    if (emitter.getLiveCount() != ParticleEmitter::poolSize)
        state.SkipWithError("particles died during the run");
    state.counters["particles"] = emitter.getLiveCount();
}
BENCHMARK(BurstFrame)->Arg(16)->Arg(500)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!GlWindow::instance().create("Skarnfold", 800, 600, 32, false)) {
        std::fprintf(stderr, "fx_gl_bench: no GL window (is DISPLAY set?)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
