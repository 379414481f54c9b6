/*
 * Opens a data file in binary mode or keeps the reason it could not.
 */
#include "data/DataFile.h"

#include "common/RegularFile.h"

DataFile::DataFile(const std::string &path, const std::string &shownName)
    : shown(shownName.empty() ? path : shownName)
{
    // A missing path passes this check and fails at open() below, which gives it the other
    // message.
    if (pathKind(path) == PathKind::Other) {
        problemText = shown + ": not a regular file";
        return;
    }
    file.open(path, std::ios::in | std::ios::binary);
    if (!file.is_open())
        problemText = shown + ": cannot open the file";
}
