#include "data/SpellCatalogue.h"

#include "data/DataFile.h"
#include "data/DataProblem.h"
#include "data/DataReader.h"
#include "data/FirstNamed.h"

SpellCatalogue &SpellCatalogue::instance()
{
    static SpellCatalogue *catalogue = [] {
        auto *loaded = new SpellCatalogue;
        loaded->load("moves/spell.txt");
        return loaded;
    }();
    return *catalogue;
}

bool SpellCatalogue::load(const std::string &path)
{
    DataFile file(path);
    return file.isOpen() && load(file.stream(), file.name());
}

bool SpellCatalogue::load(std::istream &in, const std::string &source)
{
    DataReader reader(in, source);
    while (reader.startRecord()) {
        std::string name = reader.word("name");
        float accuracy = reader.number<float>("accuracy");
        float power = reader.number<float>("power");
        int32_t apCost = reader.number<int32_t>("apCost");
        int32_t extra = reader.number<int32_t>("extra");
        reader.endRecord();
        if (!reader.ok())
            break;
        spells.push_back(std::make_unique<Spell>(name, accuracy, power, apCost, extra));
    }
    if (!reader.ok())
        DataProblem::report(reader.problem());
    return reader.ok();
}

const Spell *SpellCatalogue::find(const std::string &name) const
{
    return firstNamed(spells, name);
}
