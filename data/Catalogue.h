#pragma once
#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>
#include "data/DataFile.h"
#include "data/DataReader.h"

// The stand-ins of a catalogue whose records do not come from one file: declared and
// never defined, so loading such a catalogue from a file does not link.
template <typename Record>
std::unique_ptr<Record> readsNoFile(DataReader &reader);
extern const char noFile[];

// Records of one format, loaded from one file and looked up by name: the shape of every
// catalogue of the game. `readRecord` builds one record from a reader (null once the
// reader has a problem); `file` is the path a process-wide catalogue loads itself from.
// A catalogue whose records come from elsewhere (the enemies) gives neither and adds
// them itself. A catalogue owns its records for good and hands out pointers to them, so
// two lookups of one name give the same record. It keeps its own first problem: later
// ones are dropped so the message names the first cause.
template <typename Record, std::unique_ptr<Record> (*readRecord)(DataReader &) = readsNoFile<Record>,
          const char *file = noFile>
class Catalogue {
public:
    // The process-wide catalogue, created and loaded from `file` on first use and
    // remembered only once loaded; it is never reloaded or destroyed.
    static Catalogue &instance()
    {
        static Catalogue *catalogue = [] {
            auto *loaded = new Catalogue;
            loaded->load(file);
            return loaded;
        }();
        return *catalogue;
    }

    // Appends the records of a file; false (and the problem kept) when it is missing,
    // unusable or malformed. The records before the fault are kept.
    bool load(const std::string &path)
    {
        DataFile data(path);
        if (!data.isOpen()) {
            keepProblem(data.problem());
            return false;
        }
        return load(data.stream(), data.name());
    }

    bool load(std::istream &in, const std::string &source)
    {
        DataReader reader(in, source);
        while (reader.startRecord()) {
            std::unique_ptr<Record> record = readRecord(reader);
            reader.endRecord();
            if (!reader.ok() || !record)
                break;
            add(std::move(record));
        }
        keepProblem(reader.problem());
        return reader.ok();
    }

    // The first record in load order whose name has the same bytes as `name`, or null.
    // Duplicates stay in the list, and only the first is ever found.
    Record *find(const std::string &name) const
    {
        for (const auto &record : records)
            if (record->getName() == name)
                return record.get();
        return nullptr;
    }
    bool contains(const std::string &name) const { return find(name) != nullptr; }
    std::size_t size() const { return records.size(); }

    void add(std::unique_ptr<Record> record) { records.push_back(std::move(record)); }

    // The first problem met while loading, as "<file>:<line>: <what>"; empty when none.
    bool ok() const { return firstProblem.empty(); }
    const std::string &problem() const { return firstProblem; }
    // Keeps text as the problem unless one is kept already; an empty text is no problem.
    void keepProblem(const std::string &text)
    {
        if (firstProblem.empty())
            firstProblem = text;
    }

private:
    std::vector<std::unique_ptr<Record>> records;
    std::string firstProblem;
};
