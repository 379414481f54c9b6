#pragma once

// Enter or Space: plays the command selected in theCommandMenu as theBattle's next turn
// (or, once the fight is decided, repeats its end message) and shows the report in the
// MessageBanner. Called by the window procedure.
void onConfirm();
