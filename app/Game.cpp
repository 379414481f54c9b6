#include "app/Game.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include "app/Frame.h"
#include "app/GlWindow.h"
#include "app/MessageLoop.h"
#include "app/TraceWriter.h"
#include "battle/Battle.h"
#include "battle/CommandList.h"
#include "common/ErrorLines.h"
#include "common/Random.h"
#include "platform/Win.h"
#include "ui/MessageBanner.h"
#include "ui/Scene.h"
#include "ui/StatusPanel.h"

namespace {
const char *const openingMessage = "Vezevoze Varadi Zuzovi Dazev Udod Orevav IZE (Limited Edition)";

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
std::ostream &traceStream() { return std::cout; }
void frameAndTrace() { renderFrame(); }
void finishTrace() {}
#else
// A standard output nobody reads must not hold the game: the trace waits in a quarter of
// a MiB (some four thousand turns) and is written on at each frame.
TraceWriter traceWriter(1, 2, 256 * 1024);
std::ostream &traceStream()
{
    static std::ostream trace(&traceWriter);
    return trace;
}
void frameAndTrace()
{
    renderFrame();
    traceWriter.writeWaiting();
}
// What waits is written while the reader takes it, not waited for longer.
void finishTrace() { traceWriter.finish(100); }
#endif
} // namespace

int runGame(RosterVariant variant)
{
    GlWindow &window = GlWindow::instance();
    if (!window.create("Skarnfold", 800, 600, 32, false))
        return 1;

    theScene = new Scene;
    initGl();
    Random::seed(static_cast<uint32_t>(std::time(nullptr)));

    Combatant *player = nullptr;
    Combatant *enemy = nullptr;
    std::string problem;
    if (!buildRoster(variant, player, enemy, problem)) {
        // A broken data file: say which and where, then leave before the loop.
        ErrorLines::say(problem);
        window.kill();
        platform().messageBox(nullptr, problem.c_str(), "ERROR", win::MB_OK | win::MB_ICONEXCLAMATION);
        return 1;
    }

    buildCommandMenu(player);
    createStatusPanel(player, enemy);
    theBattle = new Battle(theStatusPanel, player, enemy, traceStream());
    theScene->add(theBattle);
    MessageBanner::instance().show(openingMessage, 0, 400, 200);

    int status = runMessageLoop(window.getWindowHandle(), frameAndTrace);
    window.kill();
    finishTrace();
    return status;
}
