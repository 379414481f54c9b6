/*
 * Turns the fighters' current state into the two process-wide widgets; the texts put in the menu
 * are the same strings onConfirm later passes to Battle::takeTurn as commands.
 */
#include "battle/CommandList.h"

#include <string>
#include <vector>
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "data/Attack.h"
#include "data/Spell.h"
#include "ui/CommandMenu.h"
#include "ui/Scene.h"
#include "ui/StatusPanel.h"

void buildCommandMenu(Combatant *player)
{
    std::vector<std::string> texts;
    for (const Attack *attack : player->getAttacks())
        texts.push_back(attack->getName());
    for (const Spell *spell : player->getSpells())
        texts.push_back(spell->getName());
    texts.push_back(Battle::chargeCommand);
    theCommandMenu = new CommandMenu(2, texts);
    // Without a Scene the menu is still set, so onConfirm can read its selection.
    if (theScene)
        theScene->add(theCommandMenu);
}

void createStatusPanel(Combatant *player, Combatant *enemy)
{
    theStatusPanel = new StatusPanel(player->getName(), player->getHp(), player->getAp(),
                                     enemy->getName(), enemy->getHp(), enemy->getAp());
}
