#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Runs each test with the process in the given locale, so that numeric text is
// checked under a comma-decimal locale as well as under "C".
class ProcessLocaleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::setlocale(LC_ALL, GetParam()) == nullptr)
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

inline const auto PROCESS_LOCALES = ::testing::Values("C", "de_DE.UTF-8");

inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& info) {
    return info.param[0] == 'C' ? "C" : "de_DE";
}
