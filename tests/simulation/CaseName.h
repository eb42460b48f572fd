#pragma once

#include <string>

#include <gtest/gtest.h>

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& test) const {
        return test.param.name;
    }
};
