#include "data/ItemCatalogue.h"

#include "data/DataFile.h"
#include "data/DataProblem.h"
#include "data/DataReader.h"
#include "data/FirstNamed.h"

namespace {
// Both item files have one layout: a name, two floats and a whole number.
template <typename Item>
bool loadItems(std::istream &in, const std::string &source, const char *first, const char *second,
               std::vector<std::unique_ptr<Item>> &into)
{
    DataReader reader(in, source);
    while (reader.startRecord()) {
        std::string name = reader.word("name");
        float a = reader.number<float>(first);
        float b = reader.number<float>(second);
        int32_t extra = reader.number<int32_t>("extra");
        reader.endRecord();
        if (!reader.ok())
            break;
        into.push_back(std::make_unique<Item>(name, a, b, extra));
    }
    if (!reader.ok())
        DataProblem::report(reader.problem());
    return reader.ok();
}
}

ItemCatalogue &ItemCatalogue::instance()
{
    static ItemCatalogue *catalogue = [] {
        auto *loaded = new ItemCatalogue;
        loaded->loadArmor("items/armor.txt");
        loaded->loadWeapons("items/weapon.txt");
        return loaded;
    }();
    return *catalogue;
}

bool ItemCatalogue::loadArmor(const std::string &path)
{
    DataFile file(path);
    return file.isOpen() && loadArmor(file.stream(), file.name());
}

bool ItemCatalogue::loadArmor(std::istream &in, const std::string &source)
{
    return loadItems(in, source, "evasion", "defense", armors);
}

bool ItemCatalogue::loadWeapons(const std::string &path)
{
    DataFile file(path);
    return file.isOpen() && loadWeapons(file.stream(), file.name());
}

bool ItemCatalogue::loadWeapons(std::istream &in, const std::string &source)
{
    return loadItems(in, source, "power", "accuracy", weapons);
}

const Weapon *ItemCatalogue::findWeapon(const std::string &name) const
{
    return firstNamed(weapons, name);
}

const Armor *ItemCatalogue::findArmor(const std::string &name) const
{
    return firstNamed(armors, name);
}
