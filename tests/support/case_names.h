#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tinselor::testing {

// Names each case of a parameterized suite after its `name` field, spaces and punctuation made
// into underscores, as GoogleTest requires.
struct CaseNames {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

}  // namespace tinselor::testing
