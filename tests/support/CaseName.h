#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a data-driven test after its table row's `name`, so a failure reads as
// the case it is:
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::ValuesIn(cases), CaseName());
struct CaseName
{
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};
