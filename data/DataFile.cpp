#include "data/DataFile.h"

#include "data/DataProblem.h"

DataFile::DataFile(const std::string &path, const std::string &shownName)
    : file(path, std::ios::in | std::ios::binary), shown(shownName.empty() ? path : shownName)
{
    if (!file.is_open())
        DataProblem::report(shown + ": cannot open the file");
}
