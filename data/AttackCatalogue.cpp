/*
 * Reads one attack's fields in file order; after a failed read the later ones give nothing, so a
 * single ok() check covers them all.
 */
#include "data/AttackCatalogue.h"

#include "data/DataReader.h"

std::unique_ptr<const Attack> readAttack(DataReader &reader)
{
    std::string name = reader.word("name");
    float accuracy = reader.number<float>("accuracy");
    float power = reader.number<float>("power");
    int32_t apCost = reader.number<int32_t>("apCost");
    if (!reader.ok())
        return nullptr;
    return std::make_unique<const Attack>(name, accuracy, power, apCost);
}
