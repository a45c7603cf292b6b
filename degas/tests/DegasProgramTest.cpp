// The degas program and the evacuate/backfill requests as the unit receives them, built by the
// degas controller of a started unit from real conditions files.

#include "degas/runs/CDegasSystem412.h"
#include "degas/runs/DegasProgram.h"
#include "degas/runs/DegasRunData.h"
#include "degas/runs/NEvacBackfillCond.h"
#include "degas/tests/DegasRunsFixture.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using namespace degas_runs_test;

std::uint32_t PF(float f) { return std::bit_cast<std::uint32_t>(f); }

// Every row's rates at `rate`, so the conditions' ramp-rate kind does not matter.
void ProgramRows(CDegasCond& c, std::initializer_list<std::tuple<double, double, std::uint16_t>> rows) {
    CDegasTable& t = c.GetTable();
    while (t.GetRowCount() > 0) t.RemoveRow(0);
    std::uint16_t i = 0;
    for (auto [soak, rate, time] : rows) {
        CDegasTableEntry e;
        e.m_soakTemp.Set(soak);
        for (auto* r : {&e.m_zqRampRate, &e.m_dvRampRate, &e.m_hmRampRate, &e.m_prepRampRate}) r->Set(rate);
        e.m_soakTime.Set(time);
        t.InsertRow(e, i++);
    }
}

class ProgramLog : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& e, bool) override { texts.push_back(e.text.ToUtf8()); }
    std::vector<std::string> texts;
};

class DegasProgramTest : public DegasRunsFixture {
protected:
    void SetUp() override {
        DegasRunsFixture::SetUp();
        MakeUnit();
        instLog = CreateInstLog(config);
        instLog->AddObserver(&analysis);
        controller = std::make_unique<CDegasSystem412>(nullptr, unit, instLog);
        Requests();
        Scripts();
    }
    void TearDown() override {
        controller.reset();
        instLog->RemoveObserver(&analysis);
        ReleaseAutoRestart();
        DegasRunsFixture::TearDown();
    }
    // The one request 10 the start sent.
    Bytes StartAndSend(const DegasPortConditions& entries) {
        controller->StartDegas(entries, false);
        auto sent = Requests();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return {};
        EXPECT_EQ(sent[0].first, 10);
        return sent[0].second;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> w;
        for (const SLogEntry& e : shown)
            if (e.text.ToUtf8().find("ramp rate") != std::string::npos) w.push_back(e.text.ToUtf8());
        for (const SLogEntry& e : PendingLogEntries())
            if (e.text.ToUtf8().find("ramp rate") != std::string::npos) w.push_back(e.text.ToUtf8());
        return w;
    }

    ProgramLog analysis;
    std::shared_ptr<CInstLog> instLog;
    std::unique_ptr<CDegasSystem412> controller;
};

} // namespace

TEST_F(DegasProgramTest, PortsOneAndFourFillBlocksZeroAndOneAndNothingElse) {
    const auto a = MakeConditionsFile("A.DEG", [](CDegasCond& c) {
        c.m_evacRampRate.Set(5.0);
        c.m_evacRate.Set(7.5);
        c.m_evacTempTarget.Set(120.9);
        c.m_unresEvac.Set(2.5);
        c.m_vacSetPoint.Set(0.01);
        c.m_evacTime.Set(30.99);
        c.m_holdPress.Set(99.7);
        c.m_backfill = 1;
        c.m_backfillType = NDegasCond::BACKFILL_TYPE_1;
        ProgramRows(c, {{150.0, 5.0, 60}, {300.5, 2.5, 120}});
    });
    const auto b = MakeConditionsFile("B.DEG", [](CDegasCond& c) {
        c.m_evacRampRate.Set(10.0);
        c.m_backfill = 1;
        c.m_backfillType = NDegasCond::BACKFILL_TYPE_0;
        ProgramRows(c, {{100, 1, 1}, {110, 2, 2}, {120, 3, 3}, {130, 4, 4}, {140, 5, 5}});
    });
    DegasPortConditions entries;
    entries[1] = ConditionsOf(a);
    entries[4] = ConditionsOf(b);
    const Bytes sent = StartAndSend(entries);
    ASSERT_EQ(sent.size(), 704u);

    Bytes expected = RunLongs({2, 0, 1, 4, 0, 0, 0, 0});
    // Block 0: port 1. Temperatures go to the nearest whole degree, the other whole numbers cut.
    const Bytes blockA = RunLongs({PF(5.0f), PF(7.5f), 121, PF(2.5f), PF(0.01f), 30, 2, 99, 1, 1,
                                   PF(5.0f), PF(2.5f), 0, 0, 0, 0, 150, 301, 0, 0, 0, 0, 60, 120, 0, 0, 0, 0});
    // Block 1: port 4, a full table; the sixth step stays zero. Defaults elsewhere.
    const Bytes blockB = RunLongs({PF(10.0f), PF(5.0f), 30, PF(5.0f), PF(0.01f), 10, 5, 100, 1, 0,
                                   PF(1.0f), PF(2.0f), PF(3.0f), PF(4.0f), PF(5.0f), 0, 100, 110, 120, 130, 140, 0,
                                   1, 2, 3, 4, 5, 0});
    expected.insert(expected.end(), blockA.begin(), blockA.end());
    expected.insert(expected.end(), blockB.begin(), blockB.end());
    expected.resize(704, 0);
    EXPECT_EQ(sent, expected);

    // Each started port: busy, a protected operation, its text, one analysis entry.
    EXPECT_TRUE(config->IsPortBusy(1));
    EXPECT_TRUE(config->IsPortBusy(4));
    EXPECT_FALSE(config->IsPortBusy(0));
    EXPECT_TRUE(IsAutoRestartActive());
    EXPECT_EQ(controller->GetSamplesData()->GetPortState(1).GetPortText(), u"A.DEG");
    EXPECT_EQ(analysis.texts, (std::vector<std::string>{"Unit 1: DEMO-1: degas started on port 2.",
                                                        "Unit 1: DEMO-1: degas started on port 5."}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(DegasProgramTest, StepTablesAndRampRateLimits) {
    struct Case {
        const char* name;
        std::vector<std::tuple<double, double, std::uint16_t>> rows;
        std::uint32_t stepCount;
        std::vector<std::uint32_t> rates;  // float bits of the written steps
        std::size_t warnings;
    } cases[] = {
        {"limited", {{100, 20.0, 1}, {200, 20.0, 2}}, 2, {PF(10.0f), PF(10.0f)}, 1},
        {"edges", {{100, 0.1, 1}, {200, 10.0, 2}}, 2, {PF(0.1f), PF(10.0f)}, 0},
        // Past a limit by less than the shown digits: no warning, yet the limit goes.
        {"below the digits", {{100, 0.0999, 1}, {200, 10.0001, 2}}, 2, {PF(0.1f), PF(10.0f)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const auto file = MakeConditionsFile(std::string(c.name) + ".DEG", [&](CDegasCond& cond) {
            cond.m_evacRampRate.Set(1.0);
            CDegasTable& t = cond.GetTable();
            while (t.GetRowCount() > 0) t.RemoveRow(0);
            std::uint16_t i = 0;
            for (auto [soak, rate, time] : c.rows) {
                CDegasTableEntry e;
                e.m_soakTemp.Set(soak);
                for (auto* r : {&e.m_zqRampRate, &e.m_dvRampRate, &e.m_hmRampRate, &e.m_prepRampRate}) r->Set(rate);
                e.m_soakTime.Set(time);
                t.InsertRow(e, i++);
            }
        });
        DegasPortConditions entries;
        entries[0] = ConditionsOf(file);
        const Bytes sent = StartAndSend(entries);
        ASSERT_EQ(sent.size(), 704u);
        EXPECT_EQ(ReadLong(sent.data() + 32 + 24), c.stepCount);
        for (std::size_t i = 0; i < 6; ++i) {
            const std::uint32_t rate = ReadLong(sent.data() + 32 + 40 + 4 * i);
            EXPECT_EQ(rate, i < c.rates.size() ? c.rates[i] : 0u) << i;
        }
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), c.warnings);
        // Two equal limits of one port give one line.
        for (const std::string& w : warnings) EXPECT_EQ(w.find("ramp rate", w.find("ramp rate") + 1), std::string::npos);
        // Free the port for the next case.
        Report({{0, 0}});
        Report({{0, 7}});
        Report({{0, 0}});
    }
}

TEST_F(DegasProgramTest, ATableWithoutRowsWritesNoSteps) {
    // A stored table always reads back with a row: conditions held in memory have none.
    auto cond = std::make_shared<CDegasCond>(CFileSpec(), 0, CDegasCond::kSampleSectionId);
    cond->GetTable().RemoveRow(0);
    ASSERT_EQ(cond->GetTable().GetRowCount(), 0);
    DegasPortConditions entries;
    entries[0] = cond;
    const Bytes sent = StartAndSend(entries);
    ASSERT_EQ(sent.size(), 704u);
    EXPECT_EQ(ReadLong(sent.data() + 32 + 24), 0u);
    EXPECT_EQ(Bytes(sent.begin() + 32 + 40, sent.begin() + 32 + 112), Bytes(72, 0));
}

TEST_F(DegasProgramTest, BusyPortsAreLeftOutButTheRequestGoes) {
    config->SetPortBusy(2);
    const auto a = MakeConditionsFile("A.DEG");
    DegasPortConditions entries;
    entries[2] = ConditionsOf(a);
    const Bytes sent = StartAndSend(entries);
    EXPECT_EQ(sent, Bytes(704, 0));
    EXPECT_TRUE(analysis.texts.empty());
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_FALSE(controller->GetSamplesData()->GetPortState(2).HoldsRun());
}

TEST_F(DegasProgramTest, PortTextIsThePortNumberOrTheRunFilesName) {
    const auto a = MakeConditionsFile("Run.DEG");
    DegasPortConditions entries;
    entries[3] = ConditionsOf(a);
    controller->StartDegas(entries, true);
    EXPECT_EQ(controller->GetSamplesData()->GetPortState(3).GetPortText(), u"Port 4");
    entries[3] = nullptr;
    entries[5] = ConditionsOf(a);
    controller->StartDegas(entries, false);
    EXPECT_EQ(controller->GetSamplesData()->GetPortState(5).GetPortText(), u"Run.DEG");
}

TEST(DegasWireValues, DoublesSaturateAndNaNGivesZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        std::uint32_t u;
        float f;
    } cases[] = {
        {120.9, 120, 120.9f}, {30.99, 30, 30.99f}, {-5.0, 0, -5.0f}, {nan, 0, 0.0f},
        {1e12, 4294967295u, 1e12f}, {inf, 4294967295u, std::numeric_limits<float>::max()},
        {-1e300, 0, -std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WireUInt32(c.in), c.u) << c.in;
        EXPECT_EQ(WireFloat(c.in), c.f) << c.in;
    }
}

TEST_F(DegasProgramTest, EvacuateAndBackfillRequests) {
    NEvacBackfill::CCond cond;
    cond.m_evacRate.Set(7.5);
    cond.m_unresEvac.Set(2.5);
    cond.m_vacLevel.Set(0.001);
    controller->Evacuate({0, 2, 5}, cond);
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 11);
    Bytes expected = RunLongs({3, 0, 0, 2, 5, 0, 0, 0, PF(7.5f), PF(2.5f), PF(0.001f), 0});
    EXPECT_EQ(sent[0].second, expected);
    for (int p : {0, 2, 5}) EXPECT_TRUE(config->IsPortBusy(p));

    controller->Backfill({3}, NEvacBackfill::CCond());
    sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 12);
    EXPECT_EQ(sent[0].second, RunLongs({PF(760.0f), 1, 3, 0, 0, 0, 0, 0}));

    // A port taken meanwhile is skipped; the request goes without it.
    controller->Backfill({3}, NEvacBackfill::CCond());
    sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, RunLongs({PF(760.0f), 0, 0, 0, 0, 0, 0, 0}));
    // Neither touches the port records or the instrument log.
    EXPECT_FALSE(controller->GetSamplesData()->GetPortState(3).HoldsRun());
    EXPECT_TRUE(analysis.texts.empty());
}
