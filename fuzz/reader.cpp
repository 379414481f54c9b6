// Any bytes through the data reader: records of words, floats and ints in a layout picked
// by the first byte. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "data/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const char *const layouts[] = {"sffd", "sffdd", "sdddddddddss", "s", "sfs", "sdsf"};
    const char *layout = layouts[data[0] % (sizeof layouts / sizeof *layouts)];
    std::istringstream in(std::string(reinterpret_cast<const char *>(data) + 1, size - 1));
    DataReader reader(in, "fuzz.txt");
    size_t records = 0;
    while (reader.startRecord()) {
        for (const char *field = layout; *field; ++field) {
            if (*field == 's') {
                std::string word = reader.word("word");
                if (word.size() > DataReader::maxWordLength)
                    __builtin_trap();
            } else if (*field == 'f') {
                reader.number<float>("float");
            } else {
                reader.number<int32_t>("int");
            }
        }
        reader.endRecord();
        ++records;
    }
    // A problem always names the source first.
    if (!reader.ok() && reader.problem().rfind("fuzz.txt:", 0) != 0)
        __builtin_trap();
    return 0;
}
