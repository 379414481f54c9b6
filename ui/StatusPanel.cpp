/*
 * Prints one row per fighter from the panel's own copies, so a draw shows the numbers last set.
 * Both rows start their numbers at one column, computed from the longer name.
 */
#include "ui/StatusPanel.h"

#include <algorithm>
#include "ui/BitmapFont.h"

StatusPanel *theStatusPanel = nullptr;

StatusPanel::StatusPanel(const std::string &playerName_, int playerHp_, int playerAp_,
                         const std::string &enemyName_, int enemyHp_, int enemyAp_)
    : playerName(playerName_), enemyName(enemyName_),
      playerHp(playerHp_), playerAp(playerAp_), enemyHp(enemyHp_), enemyAp(enemyAp_),
      font(new BitmapFont("Courier", 20))
{
}

int StatusPanel::numberColumn() const
{
    size_t longer = std::max(playerName.size(), enemyName.size());
    // Names of 4 and 6 characters give 15 * 6 = 90.
    return 15 * static_cast<int>(longer);
}

void StatusPanel::draw()
{
    beginOverlay();
    float column = static_cast<float>(numberColumn());
    // The player's row below the enemy's: y grows upwards in the overlay.
    const struct {
        // Bound to the panel's own string, so no name is copied per draw.
        const std::string &name;
        int hp, ap;
        float y;
    } rows[] = {{playerName, playerHp, playerAp, 550.0f}, {enemyName, enemyHp, enemyAp, 565.0f}};
    for (const auto &row : rows) {
        font->position[0] = 0.0f;
        font->position[1] = row.y;
        font->position[2] = 0.0f;
        font->printLiteral(row.name);
        font->position[0] = column;
        font->print("%d HP / %d AP", row.hp, row.ap);
    }
    endOverlay();
}
