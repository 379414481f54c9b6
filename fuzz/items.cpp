// Any bytes as the two item files: armor from the input, then weapons from the same input.
// Lookups must agree with what loaded, and nothing may crash or trip the sanitizers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "data/ItemCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    ItemCatalogue catalogue;
    std::istringstream armor(text), weapons(text);
    bool armorOk = catalogue.loadArmor(armor, "items/armor.txt");
    bool weaponsOk = catalogue.loadWeapons(weapons, "items/weapon.txt");
    if (armorOk != weaponsOk || armorOk != catalogue.ok() || catalogue.ok() != catalogue.problem().empty())
        __builtin_trap();
    // The first word of the input, if any, names a record of each kind once loading worked
    // (after a UTF-8 byte-order mark, which the reader skips).
    std::istringstream first(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string name;
    if (armorOk && catalogue.armorCount() > 0 && first >> name && name.size() <= 63) {
        if (!catalogue.findArmor(name) || !catalogue.findWeapon(name))
            __builtin_trap();
    }
    return 0;
}
