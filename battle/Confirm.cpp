#include "battle/Confirm.h"

#include "battle/Battle.h"
#include "ui/CommandMenu.h"
#include "ui/MessageBanner.h"

void onConfirm()
{
    if (!theBattle || !theCommandMenu)
        return;
    // Once the fight is decided no more turns are played: the end message comes back.
    std::string report = theBattle->isOver() ? theBattle->getEndMessage()
                                             : theBattle->takeTurn(theCommandMenu->selectedText());
    MessageBanner::instance().show(report, 0, 400, 500);
}
