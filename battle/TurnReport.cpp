/*
 * Words a TurnResult by testing its cases in order of precedence, a refusal first, then a decided
 * fight, then one sentence for each fighter, without changing the duel.
 */
#include "battle/TurnReport.h"

std::string endMessage(TurnResult::Standing standing)
{
    switch (standing) {
    case TurnResult::Standing::Won:
        return "A winner is you!";
    case TurnResult::Standing::Slain:
        return "Slain...";
    case TurnResult::Standing::Pyrrhic:
        return "What a Pyrrhic victory!";
    case TurnResult::Standing::Ongoing:
        break;
    }
    return {};
}

std::string reportTurn(const TurnResult &turn, const std::string &enemyName)
{
    if (turn.refused)
        return "Can't do that!";
    // A fallen fighter ends the fight; the end message replaces the turn's sentences.
    if (turn.standing != TurnResult::Standing::Ongoing)
        return endMessage(turn.standing);
    // The charge is tested before the damage because a charge also leaves the damage at 0 and
    // would otherwise read as a miss.
    std::string first = turn.playerCharged       ? std::string("You charged for AP")
                        : turn.playerDamage == 0 ? "You miss the " + enemyName
                                                 : "Attack: " + turn.command + " for " +
                                                       std::to_string(turn.playerDamage) + " damage";
    std::string second = turn.enemyCharged       ? "The " + enemyName + " charged for AP"
                         : turn.enemyDamage == 0 ? "The " + enemyName + " misses you"
                                                 : "You got hit for " + std::to_string(turn.enemyDamage) +
                                                       " damage by " + turn.enemyMove;
    // A player's miss and an enemy's charge against "Orc" give "You miss the Orc.  The Orc charged
    // for AP."
    return first + ".  " + second + ".";
}
