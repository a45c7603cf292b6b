// A unit's calibration system against a stand-in unit on an in-memory link: what it asks and
// writes, what it merges and logs, its menu items and its two service dialogs.

#include "degas/tests/CalSystemFixture.h"

namespace {

using degas_cal_test::Bytes;
using degas_cal_test::CalRecord;
using degas_cal_test::CalSystemTest;

// Goes through ordinary and service mode with a fresh system each time. Busy greys both items in
// either mode; when idle they are open in service mode alone.
TEST_F(CalSystemTest, AttachingReadsTheBlockWarnsWhenUncalibratedAndTheMenuFollowsBusyAndServiceMode) {
    for (bool service : {false, true}) {
        SCOPED_TRACE(service);
        shown.clear();
        stand.requests.clear();
        system.reset();
        unit.reset();
        Start("4711", service ? "StartServiceMode=1\n" : "");
        // The unit word's replay read the block once, kind 1.
        ASSERT_EQ(atAttach.size(), 1u);
        EXPECT_EQ(atAttach[0].id, 1u);
        EXPECT_EQ(ReadLong(atAttach[0].payload.data()), 1u);
        // Nothing left waiting means that the answer was matched to the read request.
        EXPECT_EQ(unit->GetOperationChannel()->GetWaitingCount(), 0u);
        EXPECT_TRUE(Shown(u"is not calibrated"));
        // Items 37 and 39 open the vacuum level and pressure scale dialogs that the tests below
        // work with.
        EXPECT_EQ(Greyed(B(37)), !service);
        EXPECT_EQ(Greyed(B(39)), !service);
        config->SetBusy();
        EXPECT_TRUE(Greyed(B(37)));
        EXPECT_TRUE(Greyed(B(39)));
        // A command past a greyed item opens nothing (a dialog would fail the modal script).
        ui::test::ModalScript script(ui::test::FailTest);
        Command(B(39));
        config->ClearBusy();
        EXPECT_EQ(Greyed(B(39)), !service);
    }
    // A simulated unit is never warned about.
    shown.clear();
    system.reset();
    unit.reset();
    Start("DEMO-1");
    EXPECT_FALSE(Shown(u"is not calibrated"));
}

// Each row sets a scale time in the computer's data against one in the unit's block. If the
// computer's is newer, the merged block is written back with request 2, and a message appears only
// for kind 0 on an ordinary unit. An undated block is stored with the present time and also
// written back, so the unit gets the date. Kind 2 takes the unit's values even when they are
// older, 2000 over 3000, and sends nothing.
TEST_F(CalSystemTest, RecordsMergeAndTheUnitGetsTheMergedBlockBackByKind) {
    struct Row {
        const char* name;
        const char* serial;
        std::int32_t kind;
        std::int32_t pcTime, unitTime;
        bool request2, pcNewerMessage, unitNewerMessage;
        std::int32_t storedTime;  // -2: now
    } rows[] = {
        {"unit newer", "4711", 0, 1000, 2000, false, false, true, 2000},
        {"pc newer", "4711", 0, 3000, 2000, true, true, false, 3000},
        {"unit undated", "4711", 0, 1000, -1, true, false, true, -2},
        {"pc newer, read", "4711", 1, 3000, 2000, true, false, false, 3000},
        {"default restore", "4711", 2, 3000, 2000, false, false, false, 2000},
        {"pc newer, demo", "DEMO-1", 0, 3000, 2000, true, false, false, 3000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        shown.clear();
        stand.requests.clear();
        system.reset();
        unit.reset();
        Start(r.serial);
        // Start has already caused requests of its own; they are dropped so that the ids below
        // come from the record alone.
        stand.requests.clear();
        system->GetCalData().GetRecord().scaleTime = r.pcTime;
        SCalibrationRecord block;
        block.scaleTime = r.unitTime;
        block.scale = 5e-6f;
        const Bytes record = CalRecord(block, r.kind);
        system->OnCalibrationRecord(record.data(), *config, unit->GetOperationChannel());
        Settle();
        EXPECT_EQ(system->GetCalData().GetRecord().scaleTime, r.storedTime == -2 ? Now() : r.storedTime);
        ASSERT_EQ(stand.Ids(), r.request2 ? std::vector<unsigned>{2} : std::vector<unsigned>{});
        if (r.request2) {
            const Bytes& sent = stand.requests[0].payload;
            // The payload must be the data after the merge, and it carries the same kind as the
            // record that caused it.
            EXPECT_EQ(sent, CalRecord(system->GetCalData().GetRecord(), r.kind));
        }
        EXPECT_EQ(Shown(u"had newer items than the unit"), r.pcNewerMessage);
        EXPECT_EQ(Shown(u"they were taken over"), r.unitNewerMessage);
        EXPECT_FALSE(Shown(u"could not be written"));
    }
}

// Follows a restore from the dialog to the log: the button, the written block, the read request
// and the answer that completes it.
TEST_F(CalSystemTest, RestoringTheDefaultWritesTheNominalPressurePointsStampedNowAndLogsItWithTheReadBack) {
    Start("4711", "StartServiceMode=1\n");
    stand.requests.clear();
    ui::test::ModalScript script(ui::test::FailTest);
    // The answer is lined up before the command because the dialog is modal; by the time Command
    // returns it has been opened and closed.
    script.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(CStr(d.GetWindowText()), CStr(u"Pressure Scale Calibration: Unit 1: 4711"));
        EXPECT_TRUE(d.GetDlgItem(CCalDVLPressScale::kScaleField)->IsWindowEnabled());
        ui::test::Click(d.GetDlgItem(CCalDVLPressScale::kRestoreButton)->GetHandle());
        // Restoring the default leaves no value to type, so the field is disabled until the dialog
        // closes.
        EXPECT_FALSE(d.GetDlgItem(CCalDVLPressScale::kScaleField)->IsWindowEnabled());
        d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    Command(B(39));
    EXPECT_TRUE(script.Done());
    Settle();
    // The write must come before the read, or the read-back would show the block as it was before
    // the restore.
    ASSERT_EQ(stand.Ids(), (std::vector<unsigned>{2, 1}));
    const Bytes& sent = stand.requests[0].payload;
    // The payload has two times at bytes 0 and 4, two values at 8 and 12, then 48 zero bytes up to
    // byte 64, where the kind follows. The zeros show that no other point is sent along with a
    // restore.
    EXPECT_EQ(static_cast<std::int32_t>(ReadLong(sent.data())), Now());
    EXPECT_EQ(ReadLong(sent.data() + 4), ReadLong(sent.data()));
    EXPECT_EQ(ReadLong(sent.data() + 8), 0x4C75C28Fu);
    EXPECT_EQ(ReadLong(sent.data() + 12), 0x36A47944u);
    EXPECT_EQ(Bytes(sent.begin() + 16, sent.begin() + 64), Bytes(48, 0));
    EXPECT_EQ(ReadLong(sent.data() + 64), 2u);
    EXPECT_EQ(ReadLong(stand.requests[1].payload.data()), 1u);
    // Sending alone completes nothing: the restore stays pending until the unit's block has come
    // back.
    EXPECT_EQ(system->GetPendingKind(), CCalSystemDVL::PendingDefaultPressure);

    // The read-back answer logs what was pending, once.
    SCalibrationRecord block;
    block.offsetTime = block.scaleTime = Now();
    const Bytes record = CalRecord(block, 1);
    stand.SendAnswer101(record.data());
    Settle();
    EXPECT_EQ(events.texts, std::vector<std::string>{"Default pressure calibration restored"});
    EXPECT_TRUE(Shown(u"Unit 1: 4711: the default pressure calibration was restored."));
    EXPECT_EQ(system->GetPendingKind(), CCalSystemDVL::PendingNone);
    // The same answer once more finds nothing pending, so the log still holds one entry.
    stand.SendAnswer101(record.data());
    Settle();
    EXPECT_EQ(events.texts.size(), 1u);
}

// Both dialogs are confirmed untouched, so the value sent is the one each opens with: 760 for the
// scale, 0.01 for the vacuum level. Request 4 or 5 carries it, and request 1 reads the block back.
TEST_F(CalSystemTest, TheDialogsSendTheirValuesAndTheReadBackLogsThem) {
    Start("4711", "StartServiceMode=1\n");
    struct Row {
        unsigned command;
        unsigned request;
        float value;
        const char* event;
        const char16_t* message;
        const char* screenshot;
    } rows[] = {
        {39, 4, 760.0f, "Pressure scale calibrated at 760.00 mmHg",
         u"Unit 1: 4711: the pressure scale was calibrated at 760.00 mmHg.", "PressureScaleDialog.png"},
        {37, 5, 0.01f, "Vacuum level calibrated at 0.0100 mmHg",
         u"Unit 1: 4711: the vacuum level was calibrated at 0.0100 mmHg.", "VacuumLevelDialog.png"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        stand.requests.clear();
        // Emptied for each row, so the single text expected below must stem from this row's
        // dialog.
        events.texts.clear();
        ui::test::ModalScript script(ui::test::FailTest);
        script.AnswerDialog([&](ui::Dialog& d) {
            Screenshot(d.GetHandle(), r.screenshot);
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        Command(B(static_cast<int>(r.command)));
        EXPECT_TRUE(script.Done());
        Settle();
        ASSERT_EQ(stand.Ids(), (std::vector<unsigned>{r.request, 1}));
        // The payload begins with the value as a float, compared exactly because both sides are
        // the same float constant, and the time of sending follows at byte 4.
        EXPECT_EQ(std::bit_cast<float>(ReadLong(stand.requests[0].payload.data())), r.value);
        EXPECT_EQ(static_cast<std::int32_t>(ReadLong(stand.requests[0].payload.data() + 4)), Now());
        const Bytes record = CalRecord(SCalibrationRecord(), 1);
        stand.SendAnswer101(record.data());
        Settle();
        EXPECT_EQ(events.texts, std::vector<std::string>{r.event});
        EXPECT_TRUE(Shown(r.message));
    }
}

// Shows that rounding comes before the limit check. The scale has two decimals: 1000.004 becomes
// 1000.00 and is taken, 1000.006 becomes 1000.01 and is refused. The vacuum level has four:
// 0.00006 becomes 0.0001 and is taken, 0.00004 becomes 0.0000 and is refused. After a refusal the
// dialog keeps its opening value, 760 or 0.01.
TEST_F(CalSystemTest, ReadingsAreRoundedToTheShownDecimalsBeforeTheirLimitsAreChecked) {
    Start("4711", "StartServiceMode=1\n");
    struct Row {
        unsigned command;
        std::uint8_t answer;
        float reading;
        bool taken;
        double expected;
        const char16_t* refused;
    } rows[] = {
        {39, 106, 1000.004f, true, 1000.0, nullptr},
        {39, 106, 1000.006f, false, 760.0, u"The pressure scale read from the unit (1,000.01 mmHg) is outside"},
        {39, 106, 612.346f, true, 612.35, nullptr},
        {37, 105, 0.00006f, true, 0.0001, nullptr},
        {37, 105, 0.00004f, false, 0.01, u"The vacuum level read from the unit (0.0000 mmHg) is outside"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reading);
        shown.clear();
        // Stays -1 if neither cast below matches, which would fail the comparison instead of
        // passing by chance.
        double value = -1;
        ui::test::ModalScript script(ui::test::FailTest);
        script.AnswerDialog([&](ui::Dialog& d) {
            ui::test::Click(d.GetDlgItem(CCalDVLModalDlg::kReadButton)->GetHandle());
            Settle();
            // Answer 106 belongs to request 8 and answer 105 to request 7, so this also checks
            // that the dialog asked for its own reading.
            ASSERT_EQ(stand.requests.back().id, r.answer == 106 ? 8u : 7u);
            stand.AnswerFloat(r.answer, r.reading);
            Settle();
            if (auto* scale = dynamic_cast<CCalDVLPressScale*>(&d)) value = scale->GetValue().Get();
            if (auto* level = dynamic_cast<CCalDVLVacLevel*>(&d)) value = level->GetValue().Get();
            // Cancelled, so that reading a value does not go on to calibrate with it.
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        Command(B(static_cast<int>(r.command)));
        EXPECT_TRUE(script.Done());
        EXPECT_NEAR(value, r.expected, 1e-9);
        // For a reading that is taken, the general wording is looked up and must be absent.
        EXPECT_EQ(Shown(r.refused ? r.refused : u"is outside"), !r.taken);
    }

    // A reading answered after its dialog closed reaches nobody, and the pairing holds.
    ui::test::ModalScript script(ui::test::FailTest);
    // The dialog closes before Settle runs, so the answer to its request arrives when it is gone.
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Click(d.GetDlgItem(CCalDVLModalDlg::kReadButton)->GetHandle());
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    Command(B(39));
    Settle();
    shown.clear();
    // 5000 is far above the limit, so a message would appear if the closed dialog's check still
    // ran.
    stand.AnswerFloat(106, 5000.0f);
    Settle();
    EXPECT_FALSE(Shown(u"is outside"));
    // Asks for a record after the late answer. If that answer had not used up its own place among
    // the waiting requests, the record would be matched to the wrong one and the pending entry
    // would remain.
    system->SetPending(CCalSystemDVL::PendingDefaultPressure, 0);
    ASSERT_TRUE(system->RequestRecord());
    Settle();
    const Bytes record = CalRecord(SCalibrationRecord(), 1);
    stand.SendAnswer101(record.data());
    Settle();
    EXPECT_EQ(system->GetPendingKind(), CCalSystemDVL::PendingNone);
    EXPECT_EQ(unit->GetOperationChannel()->GetWaitingCount(), 0u);
}

// Uses two scale times to tell the states apart: 5000 is what gets exported, 6000 is set
// afterwards. A failed import must leave 6000, a successful one must bring back 5000.
TEST_F(CalSystemTest, ExportAndImportKeepTheDataWholeAndAFailedImportChangesNothing) {
    Start("4711");
    const std::filesystem::path folder = std::filesystem::path(config->GetHardwareFolder().ToUtf8());
    // Changed in memory alone, so the export has to write the current data and not copy the file
    // on disk.
    system->GetCalData().GetRecord().scaleTime = 5000;
    ASSERT_TRUE(system->ExportCalibration(CFileSpec(CStr::FromUtf8((folder / "saved.CAL").string()))));
    EXPECT_TRUE(std::filesystem::exists(folder / "saved.CAL"));
    EXPECT_TRUE(Shown(u"The calibration of Unit 1: 4711 was saved to"));
    // Back on its own file: a save writes the calibration file, not the copy.
    EXPECT_EQ(system->GetCalData().GetFileSpec(), config->GetCalibrationFile());

    // Garbage and a missing file: message 2275, nothing changed, nothing sent.
    std::ofstream(folder / "garbage.CAL", std::ios::binary) << "not a calibration";
    system->GetCalData().GetRecord().scaleTime = 6000;
    // Emptied before the failing imports, so that the check after the loop covers both of them.
    stand.requests.clear();
    for (const char* name : {"garbage.CAL", "missing.CAL"}) {
        SCOPED_TRACE(name);
        shown.clear();
        EXPECT_FALSE(system->ImportCalibration(CFileSpec(CStr::FromUtf8((folder / name).string()))));
        EXPECT_TRUE(Shown(u"could not be opened"));
        EXPECT_EQ(system->GetCalData().GetRecord().scaleTime, 6000);
    }
    Settle();
    EXPECT_TRUE(stand.requests.empty());

    // The saved copy comes back, is written to the unit with kind 1 and logged.
    ASSERT_TRUE(system->ImportCalibration(CFileSpec(CStr::FromUtf8((folder / "saved.CAL").string()))));
    // The import replaces the data even though its time is older than 6000; it does not merge by
    // date.
    EXPECT_EQ(system->GetCalData().GetRecord().scaleTime, 5000);
    Settle();
    // One write and no read request: the import sends the block and does not ask for it back.
    ASSERT_EQ(stand.Ids(), std::vector<unsigned>{2});
    EXPECT_EQ(stand.requests[0].payload, CalRecord(system->GetCalData().GetRecord(), 1));
    ASSERT_EQ(events.texts.size(), 1u);
    EXPECT_NE(events.texts[0].find("was loaded from"), std::string::npos);
    // What is on the calibration file now is the loaded copy.
    std::wostringstream printed;
    system->PrintCalibration(printed);
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // printout begins with the gauge section.
    EXPECT_EQ(printed.str().rfind(L"Vacuum Gauge:\r\n", 0), 0u);
    // The system is released first, so the 5000 read below comes from the calibration file on
    // disk.
    system.reset();
    CCalData412 reread(config);
    EXPECT_EQ(reread.GetRecord().scaleTime, 5000);
}

} // namespace
