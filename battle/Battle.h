#pragma once
#include <string>
#include "ui/Drawable.h"

class Combatant;
class StatusPanel;

// The duel between the player and one enemy: one takeTurn per confirm key press, and the
// Drawable that draws both fighters and the status panel. Start-up creates the one Battle.
class Battle : public Drawable {
public:
    Battle(StatusPanel *statusPanel, Combatant *player, Combatant *enemy);

    std::string takeTurn(const std::string &command);
    std::string chooseEnemyMove();
    void draw() override;

    // True once a turn has left a fighter at 0 HP or below; endMessage is that turn's report.
    bool isOver() const { return over; }
    const std::string &getEndMessage() const { return endMessage; }

private:
    Combatant *player;
    Combatant *enemy;
    StatusPanel *statusPanel;
    bool over = false;
    std::string endMessage;
};

extern Battle *theBattle;
