#pragma once
// The collection free-space section's tests: sections under a file-less sample that took the
// feature set in force, with the number locale and unit choices pinned.

#include "conditions/CGasCollFreespace.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "foundation/SNumericFormat.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

class CGasCollFreespaceTest : public DataObjectTest {
protected:
    void UseFeatures(const std::vector<std::int32_t>& on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("collfs" + std::to_string(++m_sets));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    // A section under a file-less sample that took the current feature set.
    struct Loose {
        Loose() : sample(300, CFileSpec(), 0), fs(&sample) {}
        TestObject sample;
        CGasCollFreespace fs;
    };
    static bool Read(CGasCollFreespace& fs, const std::string& bytes) {
        std::istringstream in(bytes);
        return fs.ReadFromStream(in);
    }
    static std::string Write(const CGasCollFreespace& fs) {
        std::ostringstream out;
        EXPECT_TRUE(fs.WriteToStream(out));
        return out.str();
    }
    int m_sets = 0;
};

// The point table's pressure heading with the unit label.
inline CStr QhPressureTitle(const CStr& unit) { return CStr(FormatFromResource(7131) % unit); }
