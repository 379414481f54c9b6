/*
 * Runs start-up in dependency order, then hands control to the message loop. The window comes
 * first because initGl needs its current GL context, and the fighters come before the menu, panel
 * and battle, which receive pointers to them. Later frames and key presses reach the scene and the
 * battle through the globals theScene and theBattle.
 */
#include "app/Game.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include "app/Frame.h"
#include "app/GlWindow.h"
#include "app/MessageLoop.h"
#include "battle/Battle.h"
#include "battle/CommandList.h"
#include "common/Random.h"
#include "platform/Win.h"
#include "ui/MessageBanner.h"
#include "ui/Scene.h"
#include "ui/StatusPanel.h"

namespace {
const char *const openingMessage = "Vezevoze Varadi Zuzovi Dazev Udod Orevav IZE (Limited Edition)";
}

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
    // On failure both fighters are still null, so nothing below may run.
    if (!buildRoster(variant, player, enemy, problem)) {
        // A broken data file: say which and where, then leave before the loop.
        std::fprintf(stderr, "battle: %s\n", problem.c_str());
        window.kill();
        platform().messageBox(nullptr, problem.c_str(), "ERROR", win::MB_OK | win::MB_ICONEXCLAMATION);
        return 1;
    }

    buildCommandMenu(player);
    createStatusPanel(player, enemy);
    theBattle = new Battle(theStatusPanel, player, enemy, std::cout);
    theScene->add(theBattle);
    MessageBanner::instance().show(openingMessage, 0, 400, 200);

    // Returns only on a quit message; the close request posts one with status 0.
    int status = runMessageLoop(window.getWindowHandle(), renderFrame);
    window.kill();
    return status;
}
