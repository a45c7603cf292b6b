#pragma once
// Test helper: runs a test in one locale as the program would, with the process locale (the C
// runtime: wcstod, collation, character classes) and the number locale set alike.

#include "foundation/SNumericFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>

class LocaleScope {
public:
    explicit LocaleScope(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        EXPECT_NE(std::setlocale(LC_ALL, name), nullptr) << name << " missing: scripts/setup generates it";
        try {
            m_number = std::make_unique<ScopedNumberLocale>(std::locale(name));
        } catch (const std::runtime_error&) {
            ADD_FAILURE() << name << " missing: scripts/setup generates it";
        }
    }
    ~LocaleScope() {
        m_number.reset();
        std::setlocale(LC_ALL, m_previous.c_str());
    }

private:
    std::string m_previous;
    std::unique_ptr<ScopedNumberLocale> m_number;
};
