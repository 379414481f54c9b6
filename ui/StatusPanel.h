#pragma once
#include <string>
#include "ui/Drawable.h"

class BitmapFont;

// Both fighters' names with their HP and AP, near the top left of the overlay. Holds
// copies; the battle turn pushes fresh numbers in. Drawn by the Battle, not the Scene.
class StatusPanel : public Drawable {
public:
    StatusPanel(const std::string &playerName, int playerHp, int playerAp,
                const std::string &enemyName, int enemyHp, int enemyAp);

    void setPlayerHp(int value) { playerHp = value; }
    void setPlayerAp(int value) { playerAp = value; }
    void setEnemyHp(int value) { enemyHp = value; }
    void setEnemyAp(int value) { enemyAp = value; }
    void draw() override;

    int getPlayerHp() const { return playerHp; }
    int getPlayerAp() const { return playerAp; }
    int getEnemyHp() const { return enemyHp; }
    int getEnemyAp() const { return enemyAp; }
    // x of the numbers column: 15 per character of the longer name.
    int numberColumn() const;

private:
    std::string playerName;
    std::string enemyName;
    int playerHp, playerAp, enemyHp, enemyAp;
    BitmapFont *font;
};

extern StatusPanel *theStatusPanel;
