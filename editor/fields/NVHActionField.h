#pragma once
// Enable rules: a check box or radio group decides, from the bound data, whether each of its
// dependent fields is enabled.

#include <memory>
#include <vector>

class CVHField;

namespace NVHActionField {

class SEnableIf {
public:
    // What Evaluate answers; any other value leaves the dependent alone.
    enum : int {
        kSetAsExpected = 0,      // enable
        kNotSetButExpected = 1,  // disable
        kSetButNotExpected = 2,  // disable
        kNotSetAsExpected = 3,   // enable
    };
    virtual ~SEnableIf() = default;
    virtual int Evaluate() = 0;
};

// One dependent of a check box or radio group, in insertion order.
struct SDependent {
    CVHField* dependent = nullptr;  // not owned
    std::weak_ptr<SEnableIf> rule;  // an entry whose rule is gone is skipped
    bool cascade = false;           // follows the governing field when it is disabled
};

} // namespace NVHActionField
