#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a parameterised test after its case's Name, every character other
// than a letter or a digit made "_".
struct CaseName
{
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.Name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};
