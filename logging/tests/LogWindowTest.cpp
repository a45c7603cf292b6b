#include "LogTestSupport.h"

#include "logging/CLogUI.h"
#include "logging/CMessagePost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

SLogEntry Entry(const char16_t* text, ELogKind kind, std::int32_t severity) {
    SLogEntry e;
    e.text = CStr(text);
    e.kind = kind;
    e.severity = severity;
    return e;
}

class PopupTest : public LogTestFolder {
protected:
    void SetUp() override {
        LogTestFolder::SetUp();
        ui::Application::Instance();
        ui_ = std::make_unique<CLogUI>(Spec(IniPath()));
    }
    void TearDown() override {
        ui_.reset();
        LogTestFolder::TearDown();
    }
    std::unique_ptr<CLogUI> ui_;
};

TEST_F(PopupTest, WarningsShareAPopupByTextErrorsEachGetOne) {
    ui_->RecordEntry(Entry(u"pump slow", ELogKind::Warning, 1));
    ui_->RecordEntry(Entry(u"pump slow", ELogKind::Warning, 1));
    ASSERT_EQ(ui_->Popups().size(), 1u);
    EXPECT_EQ(ui_->Popups()[0]->GetTemplateId(), CMessagePost::kTemplate);
    EXPECT_TRUE(ui_->Popups()[0]->IsWindowVisible());

    ui_->RecordEntry(Entry(u"Pump slow", ELogKind::Warning, 2));  // another text: its own popup
    ui_->RecordEntry(Entry(u"valve stuck", ELogKind::Error, 2));
    ui_->RecordEntry(Entry(u"valve stuck", ELogKind::Error, 2));
    ui_->RecordEntry(Entry(u"only recorded", ELogKind::Information, 2));
    ui_->RecordEntry(Entry(u"a question", ELogKind::YesNo, 2));
    ASSERT_EQ(ui_->Popups().size(), 4u);
    EXPECT_EQ(ui_->Popups()[1]->GetTemplateId(), CMessagePost::kSevereTemplate);  // by severity, not kind
    EXPECT_EQ(ui_->Popups()[1]->ui::Window::GetWindowText(), CLogUI::ApplicationName().Str());
    EXPECT_EQ(ui_->Popups()[3]->GetText(), CStr(u"valve stuck"));
    EXPECT_EQ(ui_->Popups()[3]->GetDlgItem(CMessagePost::kTextControl)->GetWindowText(), u"valve stuck");
}

TEST_F(PopupTest, ClosingAPopupTakesItOffTheListAndTheLogClosesTheRest) {
    ui_->RecordEntry(Entry(u"first", ELogKind::Warning, 1));
    ui_->RecordEntry(Entry(u"second", ELogKind::Error, 2));
    ASSERT_EQ(ui_->Popups().size(), 2u);
    const ui::HWND second = ui_->Popups()[1]->GetHandle();
    ui_->Popups()[0]->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    ASSERT_EQ(ui_->Popups().size(), 1u);
    ui_->RecordEntry(Entry(u"first", ELogKind::Warning, 1));  // a new popup for a closed text
    EXPECT_EQ(ui_->Popups().size(), 2u);
    ui_.reset();
    EXPECT_FALSE(ui::IsWindow(second));
}

} // namespace
