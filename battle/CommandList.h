#pragma once

class Combatant;

// Builds the CommandMenu the player picks from: the player's attacks in learning order,
// then its spells, then "Charge AP", in two columns. Makes it the process-wide menu
// (theCommandMenu) and adds it to the Scene; start-up calls it once.
void buildCommandMenu(Combatant *player);

// Makes the process-wide StatusPanel (theStatusPanel) from both fighters' names and their
// HP and AP at that moment; start-up calls it once, after buildCommandMenu.
void createStatusPanel(Combatant *player, Combatant *enemy);
