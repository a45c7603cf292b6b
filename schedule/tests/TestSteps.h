/*
 * Supplies small step classes whose behaviour is easy to predict, and registers them so that
 * scripts can be stored and read without the unit's real steps. RegisterTestSteps has to run
 * before a script is read, because a stored type code selects a prototype by its position. Write
 * and Hex then turn a script into bytes and bytes into readable text for comparison.
 */
#pragma once
// Step types for the script tests: a text step (one message, a CStr body), a recording start
// that attaches a named data set, a repeat start, and a step whose stored body never reads.

#include "foundation/BinaryStream.h"
#include "instrument/script/CScrScriptDVL.h"
#include "schedule/CScrAnlRecordStop.h"
#include "schedule/CScrAnlRepeatStop.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace teststeps {

// The values double as positions in the prototype list of RegisterTestSteps, so both must change
// together. kCount, 7, is the first code without a prototype.
enum Code : std::uint16_t { kText, kRecordStart, kRecordStop, kRepeatStart, kRepeatStop, kBroken, kSilent, kCount };

class TextStep : public CScrAnlStep {
public:
    explicit TextStep(const CStr& text = {}) : text(text) {}
    void Reset() override { text.Empty(); }
    // The comma reads the text first and then returns the stream's state, so a body cut short
    // makes the read fail.
    bool ReadBody(std::istream& in) override { return text.Read(in), in.good(); }
    bool WriteBody(std::ostream& out) const override { return text.Write(out), out.good(); }
    std::uint16_t GetTypeCode() const override { return kText; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<TextStep>(*this); }
    CStr GetTypeName() const override { return u"Text"; }
    std::uint16_t GetMessageCount() const override { return 1; }
    CStr GetMessageText(std::uint16_t n) const override { return n == 0 ? text : CStr(); }
    void EmitRecords(CScrScriptDVL&, std::uint16_t, SScrDataSetList&) override {}
    CStr text;
};

// Counts as no text at all (a set-servo step, say).
class SilentStep : public TextStep {
public:
    std::uint16_t GetTypeCode() const override { return kSilent; }
    // Each derived step needs its own Clone: the inherited one would build a TextStep, and the
    // copy would report kText.
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<SilentStep>(*this); }
    std::uint16_t GetMessageCount() const override { return 0; }
};

class RecordStart : public CScrAnlStep {
public:
    explicit RecordStart(const CStr& name = u"a") : name(name) {}
    // Reset leaves the name empty; it does not bring back the constructor's default "a".
    void Reset() override { name.Empty(); }
    bool ReadBody(std::istream& in) override { return name.Read(in), in.good(); }
    bool WriteBody(std::ostream& out) const override { return name.Write(out), out.good(); }
    std::uint16_t GetTypeCode() const override { return kRecordStart; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<RecordStart>(*this); }
    CStr GetTypeName() const override { return u"Record"; }
    bool IsRecordStart() const override { return true; }
    // Recordings with the same name share one data set: the first adds it, each later one raises
    // its use count.
    void AttachData(SScrDataSetList& sets) override {
        if (auto* set = sets.Find(name))
            ++set->useCount;
        else
            sets.Add(name);
    }
    void DetachData(SScrDataSetList& sets) override {
        // A name that is not in the list is passed over, so detaching without a set does nothing.
        if (auto* set = sets.Find(name)) set->Release();
    }
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList& sets) override {
        // Writes the number of data sets, so a test can see from the buffer how many the list held
        // when this step was emitted.
        buffer.WriteSingle(sets.GetCount());
    }
    CStr name;
};

class RepeatStart : public TextStep {
public:
    std::uint16_t GetTypeCode() const override { return kRepeatStart; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<RepeatStart>(*this); }
    std::uint16_t GetMessageCount() const override { return 0; }
    bool IsRepeatStart() const override { return true; }
};

class BrokenStep : public TextStep {
public:
    std::uint16_t GetTypeCode() const override { return kBroken; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<BrokenStep>(*this); }
    // Fails without consuming any input, while writing is inherited and works. A script with this
    // step can be saved but not loaded.
    bool ReadBody(std::istream&) override { return false; }
};

// Fills the scoped kind-1 registry as the unit's registration would, with these step types.
inline void RegisterTestSteps(const CStr& tag = u"Dravelin", std::uint16_t version = 1) {
    std::vector<std::unique_ptr<CScrAnlStep>> prototypes;
    // The order must follow the Code enum: the stop steps are given their code, and the others
    // return a fixed one.
    prototypes.push_back(std::make_unique<TextStep>());
    prototypes.push_back(std::make_unique<RecordStart>());
    prototypes.push_back(MakeRecordStop(kRecordStop));
    prototypes.push_back(std::make_unique<RepeatStart>());
    prototypes.push_back(MakeRepeatStop(kRepeatStop));
    prototypes.push_back(std::make_unique<BrokenStep>());
    prototypes.push_back(std::make_unique<SilentStep>());
    auto& registry = GetScriptStepRegistry(1);
    // The registry takes over the prototypes; the local vector must not be used after this.
    registry.SetStepPrototypes(tag, version, std::move(prototypes));
    registry.AddStepParameters(GetUnitParameterTable());
}

inline std::string Write(const CScrAnlScript& script) {
    std::ostringstream out;
    // ASSERT_TRUE would not compile here, since it returns without a value and this function
    // returns a string.
    EXPECT_TRUE(script.WriteToStream(out));
    return out.str();
}

inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    // Unsigned, because a plain char may be negative and would then index outside the digits. Byte
    // 252 gives 15 and 12, so "fc".
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

} // namespace teststeps
