#pragma once
#include <iosfwd>
#include <string>
#include "battle/TurnResult.h"
#include "ui/Drawable.h"

class Combatant;
class StatusPanel;

// The duel between the player and one enemy: one takeTurn per confirm key press, and the
// Drawable that draws both fighters and the status panel. Start-up creates the one Battle.
class Battle : public Drawable {
public:
    // The command that charges AP instead of moving, as the menu shows it.
    static constexpr const char *chargeCommand = "Charge AP";

    // trace receives the two lines of every attack and spell (standard output in the game).
    Battle(StatusPanel *statusPanel, Combatant *player, Combatant *enemy, std::ostream &trace);

    // Plays one turn and words it: resolveTurn, then reportTurn.
    std::string takeTurn(const std::string &command);
    // Plays one turn (both moves, the damage, the panel) and says what happened.
    TurnResult resolveTurn(const std::string &command);
    std::string chooseEnemyMove();
    void draw() override;

    // True once a turn has left a fighter at 0 HP or below; endMessage is that turn's report.
    bool isOver() const { return standing != TurnResult::Standing::Ongoing; }
    std::string getEndMessage() const;

private:
    Combatant *player;
    Combatant *enemy;
    StatusPanel *statusPanel;
    std::ostream &trace;
    TurnResult::Standing standing = TurnResult::Standing::Ongoing; // after the first decisive turn
};

extern Battle *theBattle;
