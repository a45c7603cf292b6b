/*
 * Builds one unit object directly, without the program's start-up, and records what it sends.
 * SetUp makes the configuration, folders and sample type and joins two in-memory link ends;
 * MakeUnit then puts a CInstrumentDVL on one end and the recording RunUnitOperation and
 * RunUnitManual on the other. Traffic moves when Deliver runs, which Requests and Scripts do
 * before handing over what has arrived. Report goes the other way and hands a status straight to
 * the unit's operation source, bypassing the link. The file helpers write samples and conditions
 * files under Data() and read them back.
 */
#pragma once
// A started unit for the run tests: its configuration with a hardware folder, a file manager,
// a sample type for "*.SMP" and a unit object whose channels reach a recording unit end over an
// in-memory link. Samples hold their degas conditions (section 725) and a log.

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/SectionFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "degas/CDegasCond.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/UnitMessages.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/LinkFrame.h"
#include "link/tests/LinkTestSupport.h"
#include "resources/ids/Foundation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace degas_runs_test {

using linktest::Bytes;

// A sample document with its log, as the program's sample type keeps one.
class RunSample : public SmallSample {
public:
    RunSample(const CFileSpec& spec, std::int32_t mode) : SmallSample(spec, mode) {}
    // Calls CSampleBase directly, passing over SmallSample. A log is created only if opening the
    // file has not already brought one, so an existing log is kept.
    void OnFileOpened(CSubsetFile* file) override {
        CSampleBase::OnFileOpened(file);
        if (!GetSampleLog()) CreateSampleLog();
    }
    // Parts are written in a fixed order: the sections, the log, then the CSampleBase part. The
    // results are joined with a plain &, which does not stop early: if the log returns 0,
    // CSampleBase::SaveToFile still runs, but the result is 0.
    int SaveToFile(CSubsetFile* file) override {
        if (!file || !IsOpen()) return 0;
        int ok = CCoordSubset::SaveToFile(file);
        if (GetSampleLog()) ok &= GetSampleLog()->SaveToFile(file);
        return CSampleBase::SaveToFile(file) & ok;
    }
};

// The unit's end of the operation channel: every request with its payload.
class RunUnitOperation : public CComDVLOpDemoBase {
public:
    using CComDVLOpDemoBase::CComDVLOpDemoBase;
    // Requests 0 to 9 are accepted and dropped, so a test that compares the recorded list sees
    // only requests 10 to 16.
    void OnRequest0() override {}
    void OnRequest1(const std::uint8_t*) override {}
    void OnRequest2(const std::uint8_t*) override {}
    void OnRequest3() override {}
    void OnRequest4(const std::uint8_t*) override {}
    void OnRequest5(const std::uint8_t*) override {}
    void OnRequest6(const std::uint8_t*) override {}
    void OnRequest7() override {}
    void OnRequest8() override {}
    void OnRequest9() override {}
    // The callback passes a bare pointer without a length, so the payload size is fixed here for
    // each request number. A changed record size has to be changed here too, or Keep copies too
    // little or reads past the end.
    void OnRequest10(const std::uint8_t* p) override { Keep(10, p, 704); }
    void OnRequest11(const std::uint8_t* p) override { Keep(11, p, 48); }
    void OnRequest12(const std::uint8_t* p) override { Keep(12, p, 32); }
    void OnRequest13(const std::uint8_t* p) override { Keep(13, p, 4); }
    void OnRequest14(const std::uint8_t* p) override { Keep(14, p, 4); }
    void OnRequest15(const std::uint8_t* p) override { Keep(15, p, 4); }
    void OnRequest16(const std::uint8_t* p) override { Keep(16, p, 4); }
    // Copies the payload, so the recorded bytes do not depend on the caller's buffer after the
    // call.
    void Keep(std::uint8_t id, const std::uint8_t* p, std::size_t n) { requests.push_back({id, Bytes(p, p + n)}); }
    std::vector<std::pair<std::uint8_t, Bytes>> requests;
};

class RunUnitManual : public CComDVLManDemoBase {
public:
    using CComDVLManDemoBase::CComDVLManDemoBase;
    void OnRequestStatus() override {}
    void OnStepScript(std::uint32_t length, const std::uint8_t* bytes) override { scripts.emplace_back(bytes, bytes + length); }
    std::vector<Bytes> scripts;
};

// Writes each value as four bytes, lowest first: 11 becomes 0B 00 00 00 and 0x0102 becomes 02 01
// 00 00.
inline Bytes RunLongs(std::initializer_list<std::uint32_t> values) {
    Bytes b;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// The type-11 record: the ten list entries.
inline Bytes RunValveList(std::initializer_list<std::uint32_t> entries) {
    // The header holds the type 11 and the length 40, followed by exactly 40 bytes. Two entries
    // give 8 bytes and 32 zero bytes of padding; entries beyond the tenth would be cut off. The
    // record is 48 bytes in total.
    Bytes b = RunLongs({11, 40});
    Bytes list = RunLongs(entries);
    list.resize(40, 0);
    b.insert(b.end(), list.begin(), list.end());
    return b;
}

class DegasRunsFixture : public instrument_test::InstrumentFixture {
protected:
    static constexpr std::uint16_t kRunSampleType = 300;

    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        RegisterDataObjectType(kRunSampleType, [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
            auto* s = new RunSample(spec, mode);
            s->Reload();
            return s;
        }, 3);
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
        // The settings for unit 1 are in place before its configuration is made, and the
        // configuration before the folder it names.
        ValidDefaults("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
        config = MakeUnitConfiguration(1);
        std::filesystem::create_directories(config->GetHardwareFolder().ToUtf8());
        std::filesystem::create_directories(Data());
        linktest::CPairPhysical::Connect(pcEnd, unitEnd);
    }
    // Goes from user to used: the unit owns front ends that hold a raw pointer to pcLink, and the
    // recorders hold one to farLink, so both links go last. The reset drops only the fixture's
    // share of the unit; a copy returned by MakeUnit must be gone by then as well.
    void TearDown() override {
        unit.reset();
        unitOperation.reset();
        unitManual.reset();
        pcLink.reset();
        farLink.reset();
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }

    std::filesystem::path Data() const { return std::filesystem::path(Path("data")); }

    // The unit object over the in-memory link; the unit end records what it is sent.
    std::shared_ptr<CInstrumentDVL> MakeUnit(Bytes manual = Bytes(192, 0)) {
        pcLink = std::make_unique<CCommDataLink>(pcEnd);
        farLink = std::make_unique<CCommDataLink>(unitEnd);
        unitOperation = std::make_unique<RunUnitOperation>(farLink.get());
        unitManual = std::make_unique<RunUnitManual>(farLink.get());
        // The unit starts from an all-zero status of 152 bytes; a test shapes its manual status of
        // 192 bytes through `manual`.
        Bytes status(152, 0);
        unit = std::make_shared<CInstrumentDVL>(std::make_unique<CScrCommTransport>(pcLink.get(), 28),
                                                std::make_unique<CComDVLOpFE>(pcLink.get()), status.data(),
                                                std::make_unique<CComDVLManFE>(pcLink.get()), manual.data(), config);
        return unit;
    }
    void Deliver() { linktest::Run(pcEnd, unitEnd); }
    // The requests and manual records sent since the last call.
    std::vector<std::pair<std::uint8_t, Bytes>> Requests() {
        Deliver();
        std::vector<std::pair<std::uint8_t, Bytes>> r;
        // The swap leaves the recorder empty, so a request is returned once and the next call
        // starts from there.
        r.swap(unitOperation->requests);
        return r;
    }
    std::vector<Bytes> Scripts() {
        Deliver();
        std::vector<Bytes> r;
        r.swap(unitManual->scripts);
        return r;
    }
    // The unit reports port `port` at `code` (the other ports idle unless given).
    void Report(std::map<int, std::int32_t> codes, float value = 0) {
        // Starts from a fresh status on each call, so a port left out does not keep its earlier
        // code. Ports count from 0, and `value` goes to the first value of the named ports only:
        // Report({{1, 10}}, 5) sets port index 1 to code 10 and value 5.
        SOperStatus s;
        for (auto [port, code] : codes) {
            s.ports[static_cast<std::size_t>(port)].eventCode = code;
            s.ports[static_cast<std::size_t>(port)].values[0] = value;
        }
        unit->GetOperationSource()->OnStatus(s);
    }

    // A sample file in `status` whose degas conditions `edit` shapes.
    std::filesystem::path MakeSample(const std::string& name, const char16_t* status,
                                     const std::function<void(CDegasCond&)>& edit = {}) {
        const auto p = Data() / name;
        {
            // The inner block ends the life of the file object before the path is returned, so the
            // unit or the test can open the sample anew.
            CSubsetFile f(Spec(p), Key(p), 2);
            BytesSection sample(300, "");
            EXPECT_TRUE(f.WriteSubset(sample));
            CDegasCond cond(CFileSpec(), 0, CDegasCond::kSampleSectionId);
            if (edit) edit(cond);
            EXPECT_TRUE(f.WriteSubset(cond));
            f.SetAttribute(0, u"Dravelin");
            // With a null status the attribute is not written at all, which differs from writing
            // an empty text.
            if (status) f.SetAttribute(3, status);
            EXPECT_TRUE(f.WriteAttributes());
        }
        return p;
    }
    // A "*.DEG" file.
    std::filesystem::path MakeConditionsFile(const std::string& name, const std::function<void(CDegasCond&)>& edit = {}) {
        const auto p = Data() / name;
        auto cond = NewDegasCond(Spec(p), 3);
        if (edit) edit(*cond);
        EXPECT_TRUE(cond->SaveToFileSpec(cond->GetFileSpec()));
        cond->CommitFile();
        return p;
    }
    // The conditions of a file as the degas wizard reads them.
    static std::shared_ptr<CDegasCond> ConditionsOf(const std::filesystem::path& p) {
        return std::make_shared<CDegasCond>(Spec(p), 2, CDegasCond::kSampleSectionId);
    }
    // The sample file read back alone.
    std::unique_ptr<RunSample> ReadSample(const std::filesystem::path& p) {
        // Made directly instead of through the registered sample type, so the caller is its only
        // owner and sees what is in the file rather than an object already in use.
        auto s = std::make_unique<RunSample>(Spec(p), 2);
        s->Reload();
        return s;
    }

    ScopedSubsetOptionsRegistry options;
    ScopedDataObjectRegistry registry;
    ScopedUnitChoices unitChoices;
    sys::ScopedThreadTimers threadTimers;
    CFileManager* manager = nullptr;
    std::shared_ptr<CInstConfig412> config;
    // Declared before the links and recorders: members are destroyed in reverse order, so the ends
    // outlast the links that were built on them.
    linktest::CPairPhysical pcEnd{true, true}, unitEnd{true, true};
    std::unique_ptr<CCommDataLink> pcLink, farLink;
    std::unique_ptr<RunUnitOperation> unitOperation;
    std::unique_ptr<RunUnitManual> unitManual;
    std::shared_ptr<CInstrumentDVL> unit;
};

} // namespace degas_runs_test
