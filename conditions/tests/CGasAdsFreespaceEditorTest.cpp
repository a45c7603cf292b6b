// The free-space page in a document window on its three layouts: each value enabled while its
// type is chosen, the outgas duration while the outgas test is on, the cold value as a plain
// number with 1031, the second method's values with 1042, the labels of 8208, the file-state
// lock (mask 7, or 5 with 8206; the outgas duration never locked) and the hub told of changes.

#include "editor/tests/ContainerTestSupport.h"

#include "conditions/CGasAdsFreespace.h"
#include "conditions/editors/CGasAdsFreespaceEditor.h"
#include "datafiles/CBaseVHI.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

// Drives the free-space page through a container window and checks both the controls and the
// section behind them. Open gives each document its own feature set and stored file, attaches the
// holder to that file, sets the starting cold value and only then creates the container, which
// calls CreateEditors to make the page. The holder plays two parts: it answers the status question
// that decides the lock, and it counts the change notices the hub passes on.
class FsDocument : public TestObject {
public:
    FsDocument(const CFileSpec& spec, int templateId) : TestObject(300, spec, VHI_NORMAL), section(this), templateId(templateId) {}
    int CreateEditors(CContainer* container) override {
        page = new CGasAdsFreespaceEditor(templateId, &section, container);
        return 1;
    }
    CGasAdsFreespace section;
    int templateId;
    CGasAdsFreespaceEditor* page = nullptr;
};

class FsStatusHolder : public CBaseVHI {
public:
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& status) override {
        status = word;
        return answer;
    }
    // Counts every notice whatever the file or id. The count is not reset by Open, so a test
    // compares it with a value taken just before its own change.
    void OnFileChanged(const SFileKey&, std::int32_t) override { ++changes; }
    EVHIResponse answer = VHI_NOT_CONCERNED;
    std::uint16_t word = 0;
    int changes = 0;
};

class FsEditorTest : public ContainerWindowTest {
protected:
    void TearDown() override {
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(&holder_);
        ContainerWindowTest::TearDown();
    }
    // Registers a feature set even for an empty list, so a page opened without features does not
    // depend on what an earlier Open registered.
    CGasAdsFreespaceEditor& Open(int templateId, std::initializer_list<std::int32_t> features = {},
                                 double cold = CGasAdsFreespace::kDefaultCold) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : features) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("fs" + std::to_string(++docs_));
        RegisterSubsetOptions(name, set);
        const auto p = MakeDocument("fs" + std::to_string(docs_), {{300, "stored"}});
        if (CVHIHub* hub = CVHIHub::GetInstance()) {
            // Leaves the holder attached to the newest file alone, so that notices about earlier
            // documents are not counted.
            hub->DetachAll(&holder_);
            hub->AttachFile(&holder_, 0, Spec(p), VHI_NORMAL);
        }
        doc_ = new FsDocument(Spec(p), templateId);
        doc_->SetFeatureSetByName(name);
        // Has to precede the container: with 1031 the page checks the starting value as it is
        // built, turning 45 into 0 but keeping -9.
        doc_->section.m_cold.Set(cold);
        container.reset();
        container = std::make_unique<CContainer>(doc_, true);
        EXPECT_TRUE(container->CreateChildFrame({20, 20, 660, 480}));
        ui::test::ProcessPending();
        return *doc_->page;
    }
    ui::Window* Item(int id) const { return doc_->page->GetWindow()->GetDlgItem(id); }
    // The type buttons have consecutive ids, so value 2 is the third button. Value 7 needs the
    // template with eight buttons; elsewhere Item returns null and this would dereference it.
    void ChooseType(int value) { ui::test::Click(Item(res::IDC_FS_TYPE_FIRST + value)->GetHandle()); }
    // Moving the focus away commits the text. The first type button only receives the focus and is
    // not clicked, so the chosen type stays and the field can be typed into again.
    void TypeInto(int id, std::u16string_view text) {
        ui::test::Focus(Item(id)->GetHandle());
        Item(id)->SetWindowText(text);
        ui::test::Focus(Item(res::IDC_FS_TYPE_FIRST)->GetHandle());
    }

    FsStatusHolder holder_;
    FsDocument* doc_ = nullptr;
    ScopedUnitChoices units_;
    // A locale that names its minus sign: the "C" locale lets no "-" be typed.
    LocaleScope locale_{"en_US.UTF-8"};
    int docs_ = 0;
};

TEST_F(FsEditorTest, EachValueIsEnabledWhileItsTypeIsChosen) {
    CGasAdsFreespaceEditor& page = Open(res::IDD_FREESPACE);
    ASSERT_NE(page.GetTypeField(), nullptr);
    EXPECT_EQ(Item(res::IDC_FS_TYPE_EIGHTH), nullptr);
    struct Case {
        int type;
        bool entered;   // warm and cold
        bool measured;  // measuring option, evacuation time, outgas test
    };
    // Type 2 turns on the entered values, type 0 the measuring controls, and types 1 and 4
    // neither, so the two groups are not simply opposites.
    for (const Case c : {Case{2, true, false}, Case{0, false, true}, Case{1, false, false}, Case{4, false, false}}) {
        ChooseType(c.type);
        EXPECT_EQ(doc_->section.m_type, c.type);
        EXPECT_EQ(page.GetWarmField()->IsEnabled(), c.entered) << c.type;
        EXPECT_EQ(page.GetColdField()->IsEnabled(), c.entered) << c.type;
        EXPECT_EQ(page.GetMeasureField()->IsEnabled(), c.measured) << c.type;
        EXPECT_EQ(page.GetEvacuationField()->IsEnabled(), c.measured) << c.type;
        EXPECT_EQ(page.GetOutgasField()->IsEnabled(), c.measured) << c.type;
    }
    // The outgas duration follows its check box.
    ChooseType(0);
    EXPECT_FALSE(page.GetOutgasDurationField()->IsEnabled());
    ui::test::Click(Item(res::IDC_FS_OUTGAS)->GetHandle());
    EXPECT_EQ(doc_->section.m_outgasTest, 1);
    EXPECT_TRUE(page.GetOutgasDurationField()->IsEnabled());
    TypeInto(res::IDC_FS_OUTGAS_DURATION, u"240");
    EXPECT_DOUBLE_EQ(doc_->section.m_outgasDuration.Get(), 240.0);

    // A change is the hub's news first.
    ChooseType(2);
    // Taken after the type is chosen, since that choice may itself send a notice.
    const int before = holder_.changes;
    TypeInto(res::IDC_FS_WARM, u"12.5");
    EXPECT_GT(holder_.changes, before);
    EXPECT_EQ(page.GetWarmField()->GetText(), CStr(u"12.5"));
}

TEST_F(FsEditorTest, FeaturesChangeTheColdValueTheSecondMethodAndTheLabels) {
    // 1031: a cold value beyond 10 starts at 0, and the field takes -10 to 10 as plain numbers.
    CGasAdsFreespaceEditor& number = Open(res::IDD_FREESPACE_NUMBER, {1031}, 45.0);
    EXPECT_EQ(doc_->section.m_cold.Get(), 0.0);
    EXPECT_EQ(number.GetColdField()->GetMinimum(), -10.0);
    EXPECT_EQ(number.GetColdField()->GetMaximum(), 10.0);
    ChooseType(2);
    TypeInto(res::IDC_FS_COLD, u"-3.5");
    EXPECT_DOUBLE_EQ(doc_->section.m_cold.Get(), -3.5);
    TypeInto(res::IDC_FS_COLD, u"12");
    EXPECT_EQ(number.GetColdField()->GetErrorCode(), CVHField::kNotAcceptable);
    // 12 is above the maximum of 10, so it is refused even after the focus has left, and the
    // section keeps the last accepted value, -3.5.
    EXPECT_DOUBLE_EQ(doc_->section.m_cold.Get(), -3.5);
    // Within the limits it stays.
    Open(res::IDD_FREESPACE_NUMBER, {1031}, -9.0);
    EXPECT_EQ(doc_->section.m_cold.Get(), -9.0);

    // 1042: eight types and the second method's three values, enabled with type 1.
    CGasAdsFreespaceEditor& second = Open(res::IDD_FREESPACE_SECOND, {1042});
    EXPECT_NE(Item(res::IDC_FS_TYPE_EIGHTH), nullptr);
    ChooseType(7);
    EXPECT_EQ(doc_->section.m_type, 7);
    // Type 7 comes first so that the fields are seen disabled before type 1 enables them.
    for (int id : {res::IDC_FS_SECOND_EVACUATION, res::IDC_FS_SECOND_WARM, res::IDC_FS_SECOND_COLD})
        EXPECT_FALSE(second.FindFieldById(id)->IsEnabled()) << id;
    ChooseType(1);
    for (int id : {res::IDC_FS_SECOND_EVACUATION, res::IDC_FS_SECOND_WARM, res::IDC_FS_SECOND_COLD})
        EXPECT_TRUE(second.FindFieldById(id)->IsEnabled()) << id;
    // Without 1042 the same template gets no second-method fields.
    CGasAdsFreespaceEditor& without = Open(res::IDD_FREESPACE_SECOND);
    // Asks for the page's field rather than the dialog's control, because the template is the same
    // and only the feature differs.
    EXPECT_EQ(without.FindFieldById(res::IDC_FS_SECOND_WARM), nullptr);

    // 8208: the system's labels.
    Open(res::IDD_FREESPACE, {8208});
    EXPECT_EQ(Item(res::IDC_FS_WARM_LABEL)->GetWindowText(), u"System &warm free space:");
    EXPECT_EQ(Item(res::IDC_FS_COLD_LABEL)->GetWindowText(), u"System &cold free space:");
}

TEST_F(FsEditorTest, TheFileStateLocksEveryFieldButTheOutgasDuration) {
    struct Case {
        const char* name;
        EVHIResponse answer;
        std::uint16_t word;
        std::initializer_list<std::int32_t> features;
        bool locked;
    };
    // With word and mask combined, 2 & 7 = 2 locks, 2 & 5 = 0 does not and 1 & 5 = 1 does. The
    // last word, 7, would meet either mask, so that case shows that the word is ignored without an
    // answer.
    const Case cases[] = {
        {"status 2, mask 7", VHI_HANDLED, 2, {}, true},
        {"status 2, mask 5 with 8206", VHI_HANDLED, 2, {8206}, false},
        {"status 1 meets mask 5", VHI_HANDLED, 1, {8206}, true},
        {"no answer, no lock", VHI_NOT_CONCERNED, 7, {}, false},
    };
    for (const Case& c : cases) {
        holder_.answer = c.answer;
        holder_.word = c.word;
        CGasAdsFreespaceEditor& page = Open(res::IDD_FREESPACE, c.features);
        doc_->section.m_outgasTest = 1;
        EXPECT_EQ(page.GetLockMask(), std::find(c.features.begin(), c.features.end(), 8206) != c.features.end() ? 5u : 7u);
        EXPECT_EQ(page.GetTypeField()->IsEnabled(), !c.locked) << c.name;
        // This relies on the section starting with a type that enables the measuring controls.
        // With an entered type they would be disabled in the unlocked cases too.
        EXPECT_EQ(page.GetEvacuationField()->IsEnabled(), !c.locked) << c.name;
        EXPECT_EQ(page.GetOutgasField()->IsEnabled(), !c.locked) << c.name;
    }
}

} // namespace
