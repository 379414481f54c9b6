/*
 * Turns one spell line into an owned record, reading fields in file order.
 */
#include "data/SpellCatalogue.h"

#include "data/DataReader.h"

std::unique_ptr<const Spell> readSpell(DataReader &reader)
{
    std::string name = reader.word("name");
    float accuracy = reader.number<float>("accuracy");
    float power = reader.number<float>("power");
    int32_t apCost = reader.number<int32_t>("apCost");
    int32_t extra = reader.number<int32_t>("extra");
    // One check covers all five reads, so a bad field yields null.
    if (!reader.ok())
        return nullptr;
    return std::make_unique<const Spell>(name, accuracy, power, apCost, extra);
}
