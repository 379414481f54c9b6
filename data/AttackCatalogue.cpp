#include "data/AttackCatalogue.h"

#include "data/DataFile.h"
#include "data/DataProblem.h"
#include "data/DataReader.h"
#include "data/FirstNamed.h"

AttackCatalogue &AttackCatalogue::instance()
{
    static AttackCatalogue *catalogue = [] {
        auto *loaded = new AttackCatalogue;
        loaded->load("moves/attack.txt");
        return loaded;
    }();
    return *catalogue;
}

bool AttackCatalogue::load(const std::string &path)
{
    DataFile file(path);
    return file.isOpen() && load(file.stream(), file.name());
}

bool AttackCatalogue::load(std::istream &in, const std::string &source)
{
    DataReader reader(in, source);
    while (reader.startRecord()) {
        std::string name = reader.word("name");
        float accuracy = reader.number<float>("accuracy");
        float power = reader.number<float>("power");
        int32_t apCost = reader.number<int32_t>("apCost");
        reader.endRecord();
        if (!reader.ok())
            break;
        attacks.push_back(std::make_unique<Attack>(name, accuracy, power, apCost));
    }
    if (!reader.ok())
        DataProblem::report(reader.problem());
    return reader.ok();
}

const Attack *AttackCatalogue::find(const std::string &name) const
{
    return firstNamed(attacks, name);
}
