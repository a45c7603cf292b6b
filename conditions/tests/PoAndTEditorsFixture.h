/*
 * Opens a real Po and T page over a fresh sample file, so that tests can click its controls and
 * read the section behind it. Combined and Separate both go through OpenPage, which creates the
 * file and document, lets the caller set the section's options and only then shows the window,
 * where CreateEditors builds the page. The status holder is attached before the window opens, so
 * its answer and word must be set before a page is requested. The control helpers look through doc
 * and thus serve the page opened last. Opening another page closes the previous window, after
 * which earlier page pointers are no longer valid.
 */
#pragma once
// A sample-like document holding a Po and T section under a shown main frame, with adsorptive
// files in the adsorptive folder and a hub holder that answers the file's status as told.

#include "adsorptive/tests/AdsorptiveEditorFixture.h"

#include "conditions/PoAndTDC.h"
#include "conditions/editors/CCombinedPoAndTEditor.h"
#include "conditions/editors/CSeparatePoAndTEditor.h"
#include "datafiles/CBaseVHI.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "platform/sys/ProgramFolder.h"

class PoTDocument : public TestObject {
public:
    // The section is built with the address of adsorptive, so adsorptive has to stay declared
    // before it.
    PoTDocument(const CFileSpec& spec, int templateId, bool separate, bool restricted)
        : TestObject(300, spec, VHI_NORMAL), adsorptive(this), section(this, &adsorptive), templateId(templateId),
          separate(separate), restricted(restricted) {}
    int CreateEditors(CContainer* container) override {
        if (separate) page = new CSeparatePoAndTEditor(templateId, &section, container, restricted);
        else page = new CCombinedPoAndTEditor(templateId, &section, container, restricted);
        return 1;
    }
    CPsatAdsorptiveData adsorptive;
    PoAndTDC section;
    int templateId;
    bool separate;
    bool restricted;
    // Null until CreateEditors has run, which happens while the document is being shown.
    CPoAndTEditor* page = nullptr;
};

class PoTStatusHolder : public CBaseVHI {
public:
    // The word is handed out whatever the answer is, and the file key is ignored.
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = word;
        return answer;
    }
    void OnFileChanged(const SFileKey&, std::int32_t) override { ++changes; }
    EVHIResponse answer = VHI_NOT_CONCERNED;
    std::uint16_t word = 0;
    // A running count that isn't reset between pages of one test.
    int changes = 0;
};

class PoTEditorTest : public AdsorptiveEditorTest {
protected:
    void TearDown() override {
        // The holder is a member of the fixture, so the hub must let go of it before it is
        // destroyed. The window is then closed and its pending messages handled while the base
        // fixture is still up.
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder);
        container.reset();
        ui::test::ProcessPending();
        AdsorptiveEditorTest::TearDown();
    }
    // The section's options set by `prepare`, then the page in its document window.
    CPoAndTEditor* OpenPage(int templateId, bool separate, const std::function<void(PoAndTDC&)>& prepare = {},
                            bool restricted = false) {
        const auto path = NewSample();
        doc = new PoTDocument(Spec(path), templateId, separate, restricted);
        // This has to come before Show, since the page reads and may rewrite the options as it is
        // built.
        if (prepare) prepare(doc->section);
        Show(doc);
        return doc->page;
    }
    // A fresh sample file whose status the holder answers.
    std::filesystem::path NewSample() {
        // Closing the previous window also ends its document, so doc is stale from here until
        // OpenPage assigns the new one.
        container.reset();
        ui::test::ProcessPending();
        const auto path = Data() / ("sample" + std::to_string(++samples) + ".SMP");
        {
            // The inner block ends the file object before the holder is attached and the document
            // opens the same path.
            CSubsetFile f(Spec(path), Key(path), 2);
            TestObject o(300, CFileSpec(), 0);
            EXPECT_TRUE(f.WriteSubset(o));
            f.SetAttribute(0, u"Dravelin");
            EXPECT_TRUE(f.WriteAttributes());
        }
        if (CVHIHub* hub = CVHIHub::GetInstance()) {
            // Detaching first leaves the holder attached to the newest sample only.
            hub->DetachAll(&holder);
            hub->AttachFile(&holder, 0, Spec(path), VHI_NORMAL);
        }
        return path;
    }
    // The document (owned by its window) in a document window with the current features.
    void Show(CCoordSubset* document) {
        // Features are set before the container builds the page, so a test must choose them before
        // opening it.
        if (!featureName.IsEmpty()) document->SetFeatureSetByName(featureName);
        container = std::make_unique<CContainer>(document, true);
        EXPECT_TRUE(container->CreateChildFrame({10, 10, 900, 620}));
        ui::test::ProcessPending();
    }
    // The document window as a PNG under build/test/screenshots.
    void Screenshot(const char* name) {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (folder / name).string()));
    }
    CCombinedPoAndTEditor* Combined(int templateId, std::uint16_t temp, std::uint16_t po, bool restricted = false) {
        return dynamic_cast<CCombinedPoAndTEditor*>(OpenPage(
            templateId, false,
            [&](PoAndTDC& s) {
                // The casts let a test store numbers for which the page has no choice.
                s.m_tempOption = static_cast<TempEnum>(temp);
                s.m_poOption = static_cast<PoEnum>(po);
            },
            restricted));
    }
    CSeparatePoAndTEditor* Separate(int templateId, std::uint16_t temp, std::uint16_t po, bool restricted = false) {
        return dynamic_cast<CSeparatePoAndTEditor*>(OpenPage(
            templateId, true,
            [&](PoAndTDC& s) {
                s.m_tempOption = static_cast<TempEnum>(temp);
                s.m_poOption = static_cast<PoEnum>(po);
            },
            restricted));
    }
    ui::Window* Item(int id) const { return doc->page->GetWindow()->GetDlgItem(id); }
    // False for a missing control as well as a hidden one, so expecting false here doesn't prove
    // that the control exists. Enabled works the same way.
    bool Visible(int id) const {
        ui::Window* w = Item(id);
        return w && w->IsWindowVisible();
    }
    bool Enabled(int id) const {
        ui::Window* w = Item(id);
        return w && w->IsWindowEnabled();
    }
    void Click(int id) {
        ui::Window* w = Item(id);
        // A failed assert leaves only this helper; the calling test carries on.
        ASSERT_NE(w, nullptr) << id;
        ui::test::Click(w->GetHandle());
        ui::test::ProcessPending();
    }
    // An adsorptive file of the adsorptive folder titled `title`.
    std::filesystem::path SaveTubeGas(const std::string& name, const char16_t* title, const char16_t* shortName,
                                      double manifold, double firstPressure) {
        // The first pressure goes into entry 0 of the table, which tests read back from the
        // section after choosing the gas.
        return SaveDocument(name, [&](SAdsorptiveData& d) {
            d.Name = title;
            d.SecondName = shortName;
            d.ManifoldPressure.Set(manifold);
            d.PsatVsT.SetPressure(0, firstPressure);
        });
    }

    PoTStatusHolder holder;
    PoTDocument* doc = nullptr;
    int samples = 0;
};
