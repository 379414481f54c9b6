#include "battle/Battle.h"

#include <cstdint>
#include <vector>
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "ui/StatusPanel.h"

Battle *theBattle = nullptr;

namespace {
const char *const chargeCommand = "Charge AP";

int32_t lowered(int32_t hp, int32_t damage)
{
    return static_cast<int32_t>(static_cast<uint32_t>(hp) - static_cast<uint32_t>(damage));
}

// Whether the enemy's redraws can ever end. They end at once at 0 AP, sooner or later
// below a quarter of the maximum (a spell attempt becomes a charge), and otherwise only
// when some move it knows can be used as its name is found in the catalogues.
bool redrawsCanEnd(const Combatant &enemy)
{
    if (enemy.getAp() == 0 || enemy.getAp() < enemy.getMaxAp() / 4)
        return true;
    for (const Attack *attack : enemy.getAttacks())
        if (enemy.canUse(AttackCatalogue::instance().find(attack->getName())))
            return true;
    for (const Spell *spell : enemy.getSpells())
        if (enemy.canUse(SpellCatalogue::instance().find(spell->getName())))
            return true;
    return false;
}
}

Battle::Battle(StatusPanel *statusPanel_, Combatant *player_, Combatant *enemy_)
    : player(player_), enemy(enemy_), statusPanel(statusPanel_)
{
}

std::string Battle::takeTurn(const std::string &command)
{
    bool playerCharged = false;
    int32_t playerDamage = 0;
    const SpellCatalogue &spells = SpellCatalogue::instance();
    const AttackCatalogue &attacks = AttackCatalogue::instance();
    if (command == chargeCommand) {
        player->chargeAp();
        playerCharged = true;
    } else if (spells.contains(command) && player->canUse(spells.find(command))) {
        playerDamage = player->castSpell(enemy, spells.find(command));
    } else if (attacks.contains(command) && player->canUse(attacks.find(command))) {
        playerDamage = player->useAttack(enemy, attacks.find(command));
    } else {
        return "Can't do that!";
    }
    enemy->setHp(lowered(enemy->getHp(), playerDamage));

    // The enemy answers even when the player's move has just felled it.
    bool enemyCharged = false;
    int32_t enemyDamage = 0;
    std::string enemyMove = chooseEnemyMove();
    if (enemyMove == chargeCommand) {
        enemy->chargeAp();
        enemyCharged = true;
    } else if (spells.contains(enemyMove)) {
        enemyDamage = enemy->castSpell(player, spells.find(enemyMove));
    } else if (attacks.contains(enemyMove)) {
        enemyDamage = enemy->useAttack(player, attacks.find(enemyMove));
    }
    player->setHp(lowered(player->getHp(), enemyDamage));

    if (statusPanel) {
        statusPanel->setPlayerHp(player->getHp());
        statusPanel->setPlayerAp(player->getAp());
        statusPanel->setEnemyHp(enemy->getHp());
        statusPanel->setEnemyAp(enemy->getAp());
    }

    bool playerUp = player->getHp() > 0;
    bool enemyUp = enemy->getHp() > 0;
    if (playerUp && enemyUp) {
        std::string first = playerCharged      ? std::string("You charged for AP")
                            : playerDamage == 0 ? "You miss the " + enemy->getName()
                                                : "Attack: " + command + " for " + std::to_string(playerDamage) + " damage";
        std::string second = enemyCharged      ? "The " + enemy->getName() + " charged for AP"
                             : enemyDamage == 0 ? "The " + enemy->getName() + " misses you"
                                                : "You got hit for " + std::to_string(enemyDamage) + " damage by " + enemyMove;
        return first + ".  " + second + ".";
    }
    // A fallen fighter ends the fight; the end message replaces the turn's sentences.
    std::string report = playerUp ? "A winner is you!" : enemyUp ? "Slain..." : "What a Pyrrhic victory!";
    if (!over) {
        over = true;
        endMessage = report;
    }
    return report;
}

std::string Battle::chooseEnemyMove()
{
    // A draw that the enemy cannot afford is redrawn. When no draw could ever be afforded
    // the enemy charges instead of searching for good.
    if (!redrawsCanEnd(*enemy))
        return chargeCommand;
    for (;;) {
        int coin = Random::draw() % 2 + 1;
        std::vector<const Attack *> attacks = enemy->getAttacks();
        std::vector<const Spell *> spells = enemy->getSpells();
        // Enemies know at least one attack (the loader sees to it); one that does not has
        // nothing to draw here and fails every attack attempt.
        std::size_t attackIndex = attacks.empty() ? 0 : static_cast<std::size_t>(Random::draw()) % attacks.size();
        std::size_t spellIndex = spells.empty() ? 0 : static_cast<std::size_t>(Random::draw()) % spells.size();
        if (enemy->getAp() == 0)
            return chargeCommand;
        if (coin == 1) {
            if (enemy->getAp() < enemy->getMaxAp() / 4)
                return chargeCommand;
            if (!spells.empty()) {
                std::string name = spells[spellIndex]->getName();
                if (enemy->canUse(SpellCatalogue::instance().find(name)))
                    return name;
                continue;
            }
        }
        if (attacks.empty())
            continue;
        std::string name = attacks[attackIndex]->getName();
        if (enemy->canUse(AttackCatalogue::instance().find(name)))
            return name;
    }
}

void Battle::draw()
{
    player->draw();
    enemy->draw();
    if (statusPanel)
        statusPanel->draw();
}
