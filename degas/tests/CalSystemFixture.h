#pragma once
// A unit started against a stand-in on an in-memory link for the calibration tests: the
// stand-in keeps every operation request with its payload and answers on request; the unit's
// schedule channel has a recording transport at the unit's end.

#include "instrument/tests/InstrumentTestSupport.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/calibration/CCalDVLModalDlg.h"
#include "degas/calibration/CCalData412.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "link/tests/LinkTestSupport.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"

#include <bit>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace degas_cal_test {

using linktest::Bytes;

// The unit's end of the operation channel: keeps every request with its payload and answers
// on request.
class CalStandInUnit : public CComDVLOpDemoBase {
public:
    using CComDVLOpDemoBase::CComDVLOpDemoBase;
    // The payload is a copy of its own, so a test can read it long after the handler has returned.
    struct SRequest {
        unsigned id;
        Bytes payload;
    };
    // The handlers get a bare pointer, so the length given to Keep has to be that request's
    // payload size; a larger one would read past its end.
    void OnRequest1(const std::uint8_t* p) override { Keep(1, p, 4); }
    void OnRequest2(const std::uint8_t* p) override { Keep(2, p, CComDVLOpFE::kRecordSize); }
    void OnRequest4(const std::uint8_t* p) override { Keep(4, p, 8); }
    void OnRequest5(const std::uint8_t* p) override { Keep(5, p, 8); }
    void OnRequest7() override { Keep(7, nullptr, 0); }
    void OnRequest8() override { Keep(8, nullptr, 0); }
    // The poll and the rest: kept by number only.
    void OnRequest0() override { Keep(0, nullptr, 0); }
    void OnRequest3() override { Keep(3, nullptr, 0); }
    void OnRequest6(const std::uint8_t*) override { Keep(6, nullptr, 0); }
    void OnRequest9() override { Keep(9, nullptr, 0); }
    void OnRequest10(const std::uint8_t*) override { Keep(10, nullptr, 0); }
    void OnRequest11(const std::uint8_t*) override { Keep(11, nullptr, 0); }
    void OnRequest12(const std::uint8_t*) override { Keep(12, nullptr, 0); }
    void OnRequest13(const std::uint8_t*) override { Keep(13, nullptr, 0); }
    void OnRequest14(const std::uint8_t*) override { Keep(14, nullptr, 0); }
    void OnRequest15(const std::uint8_t*) override { Keep(15, nullptr, 0); }
    void OnRequest16(const std::uint8_t*) override { Keep(16, nullptr, 0); }
    // Sends the float's bit pattern as a 32-bit word, 1.0 as 0x3F800000. Only 105 picks answer
    // 105; any other id goes out as 106.
    void AnswerFloat(std::uint8_t id, float value) {
        std::uint8_t p[4];
        WriteLong(p, std::bit_cast<std::uint32_t>(value));
        if (id == 105) SendAnswer105(p);
        else SendAnswer106(p);
    }
    std::vector<unsigned> Ids() const {
        std::vector<unsigned> ids;
        for (const SRequest& r : requests) ids.push_back(r.id);
        return ids;
    }
    std::vector<SRequest> requests;

private:
    void Keep(unsigned id, const std::uint8_t* p, std::size_t n) { requests.push_back({id, p ? Bytes(p, p + n) : Bytes{}}); }
};

struct CalEvents : NInstLog::CObserver {
    void OnEvent(const NInstLog::SEvent& event, bool) override { texts.push_back(event.text.ToUtf8()); }
    std::vector<std::string> texts;
};

inline Bytes CalRecord(const SCalibrationRecord& block, std::int32_t kind) {
    Bytes record(CComDVLOpFE::kRecordSize);
    BuildCalibrationRecord(block.ToBytes(), kind, record.data());
    return record;
}

// The program's main frame as far as the calibrations need it: an MDI frame (the wizards' frames
// are its children) whose menu publishes commands.
class CalMainFrame : public ui::MdiFrameWindow {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        // With lParam 0 the command comes from a menu item, while a control would pass its window
        // there. Such a command with a non-zero id ends here; the rest goes to the MDI frame, as
        // does everything when no menu is set.
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

class CalSystemTest : public instrument_test::InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        linktest::CPairPhysical::Connect(pc, unitEnd);
    }
    void TearDown() override {
        // The member events is destroyed before log, so it has to be taken off first. The system
        // goes before the unit it is attached to, and the frame gives up the inherited menu, which
        // outlives it, before it is destroyed.
        if (log) log->RemoveObserver(&events);
        system.reset();
        unit.reset();
        if (mdi) {
            mdi->SetMenu(nullptr);
            ui::Application::Instance().SetMainWindow(0);
            mdi.reset();
        }
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }
    // Unit 1 with `serial` started against the stand-in; its calibration system attached.
    void Start(const std::string& serial, const std::string& more = "") {
        // The extra text lands in the [private] section, so it must be whole lines, each ending
        // with a newline, or the unit's section header would be joined to it.
        ValidDefaults("[private]\n" + more + "[Dravelin 1]\nSerial=" + serial + "\n");
        // A second Start in the same test keeps the frame and the menu. A failing ASSERT leaves
        // only Start, not the test.
        if (!mdi) {
            mdi = std::make_unique<CalMainFrame>();
            ASSERT_TRUE(mdi->CreateFrame(u"Main", {10, 10, 1010, 810}));
            if (!menu.GetHandle()) {
                ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
            }
            ASSERT_TRUE(mdi->SetMenu(&menu));
            mdi->ShowWindow(ui::SW_SHOW);
            ui::Application::Instance().SetMainWindow(mdi->GetHandle());
        }
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
        // The unit popup's calibration items.
        for (int offset : {37, 38, 39, 40})
            if (menu.GetMenuState(static_cast<unsigned>(3100 + offset), ui::MF_BYCOMMAND) == -1)
                menu.AppendMenu(ui::MF_STRING, static_cast<unsigned>(3100 + offset), u"Calibration");
        config = MakeUnitConfiguration(1);
        std::filesystem::create_directories(config->GetHardwareFolder().ToUtf8());
        log = CreateInstLog(config);
        log->AddObserver(&events);
        std::vector<std::uint8_t> status(CComDVLOpFE::kStatusSize), manual(192);
        unit = std::make_shared<CInstrumentDVL>(std::make_unique<CScrCommTransport>(&pcLink, 28),
                                                std::make_unique<CComDVLOpFE>(&pcLink), status.data(),
                                                std::make_unique<CComDVLManFE>(&pcLink), manual.data(), config);
        system = std::make_unique<CCalSystemDVL>(config, log);
        system->AttachUnit(unit);
        Settle();
        // The attach's read is answered: the pairing starts clean.
        atAttach = stand.requests;
        // The attach's read is request 1. Dropping it before the answer goes out leaves in
        // requests only what comes later, while atAttach keeps the copy. The answer is a default
        // calibration record of kind 1.
        if (!stand.requests.empty() && stand.requests.back().id == 1) {
            stand.requests.clear();
            const Bytes record = CalRecord(SCalibrationRecord(), 1);
            stand.SendAnswer101(record.data());
            Settle();
        }
        events.texts.clear();
    }
    void Settle() { linktest::Run(pc, unitEnd); }
    // Start has to have run, as config is null before. For unit 1, offset 38 gives 3100 + 38 =
    // 3138.
    unsigned B(int offset) const { return static_cast<unsigned>(config->GetCommandBase() + offset); }
    // Update refreshes the item before its state is read. A missing item gives -1, whose bits
    // include MF_GRAYED, so it would pass as greyed without the check for -1.
    bool Greyed(unsigned id) {
        Update(id);
        const int state = menu.GetMenuState(id, ui::MF_BYCOMMAND);
        EXPECT_NE(state, -1);
        return (state & static_cast<int>(ui::MF_GRAYED)) != 0;
    }
    // A program folder /w/build/bin, without a closing slash, leads to /w/screenshots.
    static void Screenshot(ui::HWND hwnd, const char* name) {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(hwnd, (folder / name).string()));
    }
    std::int32_t Now() const { return static_cast<std::int32_t>(clock.WallTime()); }

    LocaleScope locale{"en_US.UTF-8"};
    std::unique_ptr<CalMainFrame> mdi;
    ScopedUnitChoices unitChoices;
    CFileManager* manager = nullptr;
    // The order of these members matters: each link is built on its end of the pair, and stand and
    // schedule on unitLink, so the users are destroyed before what they use.
    linktest::CPairPhysical pc{true, true}, unitEnd{true, true};
    CCommDataLink pcLink{pc}, unitLink{unitEnd};
    CalStandInUnit stand{&unitLink};
    linktest::CRecordingTransport schedule{&unitLink, 28, true};
    std::vector<CalStandInUnit::SRequest> atAttach;
    std::shared_ptr<CInstConfig412> config;
    std::shared_ptr<CInstLog> log;
    CalEvents events;
    std::shared_ptr<CInstrumentDVL> unit;
    std::unique_ptr<CCalSystemDVL> system;
};

} // namespace degas_cal_test
