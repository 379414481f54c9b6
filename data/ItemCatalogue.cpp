/*
 * Parses both item files through one shared template and fills the process-wide catalogue, armor
 * before weapons, on first use.
 */
#include "data/ItemCatalogue.h"

#include "data/DataReader.h"

namespace {
// Both item files have one layout: a name, two floats and a whole number.
template <typename Item>
std::unique_ptr<const Item> readItem(DataReader &reader, const char *first, const char *second)
{
    std::string name = reader.word("name");
    float a = reader.number<float>(first);
    float b = reader.number<float>(second);
    int32_t extra = reader.number<int32_t>("extra");
    if (!reader.ok())
        return nullptr;
    return std::make_unique<const Item>(name, a, b, extra);
}
}

std::unique_ptr<const Armor> readArmor(DataReader &reader)
{
    return readItem<Armor>(reader, "evasion", "defense");
}

std::unique_ptr<const Weapon> readWeapon(DataReader &reader)
{
    // Power comes before accuracy here, the reverse of a spell line.
    return readItem<Weapon>(reader, "power", "accuracy");
}

ItemCatalogue &ItemCatalogue::instance()
{
    // Allocated once and never deleted, so pointers handed out stay valid even while other static
    // objects are destroyed.
    static ItemCatalogue *catalogue = [] {
        auto *loaded = new ItemCatalogue;
        loaded->loadArmor("items/armor.txt");
        loaded->loadWeapons("items/weapon.txt");
        return loaded;
    }();
    return *catalogue;
}
