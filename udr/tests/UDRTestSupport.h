#pragma once
// The pieces the scripted-report tests share: the Python home every test process uses (Debian's
// dist-packages, as the program's default), a report that collects error texts, and a script job
// whose input and data type the test chooses.

#include <boost/python.hpp>

#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "report/model/CReport.h"
#include "udr/CPyManager.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUDRSubReport.h"
#include "udr/PyText.h"
#include "udr/VhtModuleTexts.h"

#include <gtest/gtest.h>

inline constexpr char16_t kDebianHome[] = u"/usr/lib/python3/dist-packages/";

class TestReport : public CReport {
public:
    CStr GetClassName() const override { return u"TestReport"; }
    CStr GetReportName() const override { return u"Test"; }
    std::uint16_t HasOptions() const override { return 0; }
    std::uint16_t GetPartCount() const override { return 1; }
};

// A job over the sample module (or the one given) with "greeting" in its input.
class TestScriptJob : public CUDRScriptBase {
public:
    explicit TestScriptJob(const CStr& script, bool fill = true, ModuleSource source = GetSampleModuleText)
        : CUDRScriptBase(std::move(source), std::make_shared<CUDRSubReport>(), u"Isotherm fit : ", script), m_bFill(fill) {}

    CStr GetDataType() const override { return u"Physisorption"; }
    bool FillInputData(boost::python::dict& input) override {
        if (!m_bFill) return false;
        input["greeting"] = TextToPy(u"Grüße, 温度 °C");
        input["values"] = ToPyFloatList({1.5, -2.0, 3.25});
        SMetalRecordSet metals;
        SMetalRecord& platinum = metals.records.emplace_back();
        platinum.name = u"Pt";
        platinum.atomicWeight = 195.08;
        platinum.metalAtoms = 1;
        platinum.stoichiometry[0] = {u"H2", 2.0};
        platinum.stoichiometry[3] = {u"CO", 1.0};
        return AddMetalRecordsOf(input, metals);
    }

private:
    bool m_bFill;
};

class UDRTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Instance();
        SetPythonHome(kDebianHome);
        ASSERT_TRUE(CPyManager::IsPythonAvailable()) << "Debian's numpy and scipy are needed under " << "/usr/lib/python3/dist-packages";
    }

    ScopedMessageLog m_Log;
};
