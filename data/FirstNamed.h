#pragma once
#include <memory>
#include <string>
#include <vector>

// The lookup every catalogue makes: the first record in file order whose name has the same
// bytes as `name`, or null. Duplicates stay in the list, and only the first is ever found.
template <typename Record>
Record *firstNamed(const std::vector<std::unique_ptr<Record>> &records, const std::string &name)
{
    for (const auto &record : records)
        if (record->getName() == name)
            return record.get();
    return nullptr;
}
