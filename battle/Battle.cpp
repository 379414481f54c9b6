#include "battle/Battle.h"

#include <cstdint>
#include <vector>
#include "battle/Combatant.h"
#include "battle/TurnReport.h"
#include "common/Int32.h"
#include "common/Random.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "ui/StatusPanel.h"

Battle *theBattle = nullptr;

namespace {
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

Battle::Battle(StatusPanel *statusPanel_, Combatant *player_, Combatant *enemy_, std::ostream &trace_)
    : player(player_), enemy(enemy_), statusPanel(statusPanel_), trace(trace_)
{
}

std::string Battle::takeTurn(const std::string &command)
{
    return reportTurn(resolveTurn(command), enemy->getName());
}

TurnResult Battle::resolveTurn(const std::string &command)
{
    TurnResult turn;
    turn.command = command;
    const SpellCatalogue &spells = SpellCatalogue::instance();
    const AttackCatalogue &attacks = AttackCatalogue::instance();
    if (command == chargeCommand) {
        player->chargeAp();
        turn.playerCharged = true;
    } else if (spells.contains(command) && player->canUse(spells.find(command))) {
        turn.playerDamage = player->castSpell(enemy, spells.find(command), trace);
    } else if (attacks.contains(command) && player->canUse(attacks.find(command))) {
        turn.playerDamage = player->useAttack(enemy, attacks.find(command), trace);
    } else {
        turn.refused = true;
        return turn;
    }
    enemy->setHp(int32::sub(enemy->getHp(), turn.playerDamage));

    // The enemy answers even when the player's move has just felled it.
    turn.enemyMove = chooseEnemyMove();
    if (turn.enemyMove == chargeCommand) {
        enemy->chargeAp();
        turn.enemyCharged = true;
    } else if (spells.contains(turn.enemyMove)) {
        turn.enemyDamage = enemy->castSpell(player, spells.find(turn.enemyMove), trace);
    } else if (attacks.contains(turn.enemyMove)) {
        turn.enemyDamage = enemy->useAttack(player, attacks.find(turn.enemyMove), trace);
    }
    player->setHp(int32::sub(player->getHp(), turn.enemyDamage));

    if (statusPanel) {
        statusPanel->setPlayerHp(player->getHp());
        statusPanel->setPlayerAp(player->getAp());
        statusPanel->setEnemyHp(enemy->getHp());
        statusPanel->setEnemyAp(enemy->getAp());
    }

    bool playerUp = player->getHp() > 0;
    bool enemyUp = enemy->getHp() > 0;
    using Standing = TurnResult::Standing;
    turn.standing = playerUp && enemyUp ? Standing::Ongoing
                    : playerUp          ? Standing::Won
                    : enemyUp           ? Standing::Slain
                                        : Standing::Pyrrhic;
    if (standing == Standing::Ongoing)
        standing = turn.standing;
    return turn;
}

std::string Battle::getEndMessage() const
{
    return endMessage(standing);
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
