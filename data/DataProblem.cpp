/*
 * Keeps the first reported text in one function-local string, created on first use.
 */
#include "data/DataProblem.h"

namespace {
std::string &kept()
{
    static std::string text;
    return text;
}
}

void DataProblem::report(const std::string &text)
{
    // An empty text is replaced, because any() takes an empty string to mean no problem.
    if (kept().empty())
        kept() = text.empty() ? std::string("unknown data problem") : text;
}

bool DataProblem::any()
{
    return !kept().empty();
}

const std::string &DataProblem::first()
{
    return kept();
}

void DataProblem::clear()
{
    kept().clear();
}
