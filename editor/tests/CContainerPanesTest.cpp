// The document window's panes (child windows floating over it, following it, taking part in
// its modified and error state and its saving), the frame's icon and the refit after a view
// change.
#include "ContainerTestSupport.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CVHTextEditField.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MdiFrameWindow.h"

#include <deque>
#include <memory>
#include <optional>

namespace {

class Document;

// A page with one name field, from one of the three test templates.
class Page : public CVHEditor {
public:
    Page(CContainer* container, Document* doc, unsigned templateId);
    CVHTextEditField* nameField = nullptr;
};

class Document : public TestObject {
public:
    using TestObject::TestObject;
    int CreateEditors(CContainer* container) override {
        for (int i = 0; i < pages; ++i) new Page(container, this, i == 0 ? res::IDD_TEST_PAGE_SAMPLE : res::IDD_TEST_PAGE_DEGAS);
        return 1;
    }
    // Extra view 0 has two pages, extra view 1 one.
    int CreateExtraViewEditors(CContainer* container, int index) override {
        for (int i = 0; i < (index == 0 ? 2 : 1); ++i) new Page(container, this, res::IDD_TEST_PAGE_ANALYSIS);
        return 1;
    }
    int SaveToFile(CSubsetFile* file) override {
        ++saves;
        return TestObject::SaveToFile(file);
    }
    int pages = 1;
    int saves = 0;
    CStr name{u"BET"};
};

Page::Page(CContainer* container, Document* doc, unsigned templateId)
    : CVHEditor(static_cast<int>(templateId), container, doc, CFileSpec()) {
    nameField = AddTextEditField(&doc->name, 40, 0, 1311);
    AttachFields();
}

ui::Point PositionOf(const ui::Window& frame) {
    const ui::Rect r = ui::MapWindowPoints(0, frame.GetParentHandle(), frame.GetWindowRect());
    return {r.left, r.top};
}

ui::Point Offset(const ui::Window& pane, const ui::Window& parent) {
    const ui::Point a = PositionOf(pane), b = PositionOf(parent);
    return {a.x - b.x, a.y - b.y};
}

class PanesTest : public ContainerWindowTest {
protected:
    PanesTest() : ContainerWindowTest({0, 0, 1000, 720}) {}

    Document* Open(const std::string& name, int pages = 1,
                   std::function<std::optional<ui::Size>()> preferred = {}, std::function<void(int, int)> changed = {}) {
        const auto p = MakeDocument(name, {{300, "stored"}});
        auto* doc = new Document(300, Spec(p), VHI_EXCLUSIVE);
        doc->Reload();
        doc->LoadFromFile(doc->GetSubsetFile());
        doc->pages = pages;
        container = std::make_unique<CContainer>(doc, true);
        container->SetSizeCallbacks(std::move(preferred), std::move(changed));
        EXPECT_TRUE(container->CreateChildFrame({40, 30, 540, 430}));
        ui::test::ProcessPending();
        return doc;
    }
    // A pane keyed by `key` holding one page of `templateId`, fitted and shown.
    CContainer* OpenPane(const void* key, unsigned templateId, Document* data = nullptr) {
        const int index = container->AddPane(key, data);
        EXPECT_GE(index, 0);
        CContainer* pane = container->GetPaneWnd(index);
        new Page(pane, data ? data : static_cast<Document*>(container->GetDataObject()), templateId);
        container->FitPane(index);
        container->ShowPane(index, ui::SW_SHOW);
        ui::test::ProcessPending();
        return pane;
    }
    Page& PageOf(CContainer& c, int i = 0) { return *static_cast<Page*>(c.GetEditors().at(static_cast<std::size_t>(i))); }
    void MoveBy(ui::Window& frame, int dx, int dy) {
        const ui::Point at = PositionOf(frame);
        ui::SetWindowPos(frame.GetHandle(), 0, at.x + dx, at.y + dy, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER);
        ui::test::ProcessPending();
    }

};

TEST_F(PanesTest, PanesAreFoundByTheirPagesTemplateAndAMinimisedOneIsShownAgain) {
    Document* doc = Open("panes.SMP");
    CContainer* degas = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_DEGAS);
    Document other(300, CFileSpec(), 0);
    CContainer* analysis = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_ANALYSIS, &other);

    EXPECT_EQ(container->FindPane(res::IDD_TEST_PAGE_DEGAS), 0);
    EXPECT_EQ(container->FindPane(res::IDD_TEST_PAGE_ANALYSIS), 1);
    EXPECT_EQ(container->FindPane(res::IDD_TEST_PAGE_SAMPLE), -1);  // the window's own page
    EXPECT_EQ(container->GetPaneWnd(2), nullptr);
    EXPECT_EQ(container->FindContainer(analysis->GetHandle()), analysis);
    EXPECT_EQ(analysis->GetRootContainer(), container.get());

    // A pane without a data object works on its parent's; the other keeps its own.
    EXPECT_EQ(degas->GetDataObject(), nullptr);
    EXPECT_EQ(degas->GetEffectiveData(), doc);
    EXPECT_EQ(analysis->GetEffectiveData(), &other);
    // Only the document's window is in the main frame's list; a pane has no tabs, its page's
    // title and its own buttons.
    EXPECT_EQ(main.registered.size(), 1u);
    EXPECT_EQ(degas->GetTabPanel(), nullptr);
    EXPECT_EQ(degas->GetTitleText(), CStr(PageOf(*degas).ui::Window::GetWindowText()));
    EXPECT_EQ(degas->GetSaveButton()->GetText(), CStr(1716u));
    ASSERT_NE(degas->GetCloseButton(), nullptr);
    EXPECT_EQ(degas->GetCloseButton()->GetText(), CStr(1719u));
    EXPECT_TRUE(degas->GetCloseButton()->IsEnabled());

    degas->ShowWindow(ui::SW_MINIMIZE);
    ui::test::ProcessPending();
    ASSERT_TRUE(ui::IsIconic(degas->GetHandle()));
    container->ShowPane(0, ui::SW_SHOW);
    ui::test::ProcessPending();
    EXPECT_FALSE(ui::IsIconic(degas->GetHandle()));
    EXPECT_TRUE(degas->IsWindowVisible());
    EXPECT_EQ(main.GetMdiChildrenInZOrder().front(), degas->GetHandle());
    EXPECT_EQ(Offset(*degas, *container), (ui::Point{13, 35}));
    container.reset();  // before the pane's data object goes
}

// Panes follow their parent: one the user moved keeps its offset, the other keeps (13, 35);
// the parent goes behind its first pane and stays the active window.
TEST_F(PanesTest, PanesFollowTheirParentAndFloatOverItWithoutTakingTheActivation) {
    Open("follow.SMP");
    CContainer* first = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_DEGAS);
    CContainer* moved = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_ANALYSIS);
    EXPECT_EQ(Offset(*first, *container), (ui::Point{13, 35}));
    EXPECT_EQ(Offset(*moved, *container), (ui::Point{13, 35}));

    MoveBy(*moved, 60, 45);
    main.MDIActivate(container->GetHandle());
    ui::test::ProcessPending();
    ASSERT_EQ(main.GetMdiChildrenInZOrder().front(), container->GetHandle());

    MoveBy(*container, 50, 20);
    EXPECT_EQ(Offset(*first, *container), (ui::Point{13, 35}));
    EXPECT_EQ(Offset(*moved, *container), (ui::Point{73, 80}));
    const auto stack = main.GetMdiChildrenInZOrder();
    const auto at = [&](ui::HWND h) { return std::find(stack.begin(), stack.end(), h) - stack.begin(); };
    EXPECT_EQ(at(container->GetHandle()), at(first->GetHandle()) + 1);
    EXPECT_EQ(main.MDIGetActive(), container->GetHandle());

    // A minimised parent with panes comes back when it moves.
    container->ShowWindow(ui::SW_MINIMIZE);
    ui::test::ProcessPending();
    MoveBy(*container, 5, 5);
    EXPECT_FALSE(ui::IsIconic(container->GetHandle()));
}

// A pane's modified and error state reach the parent's Save button; Accept hands the edits to
// the parent and closes the pane, and the parent's Save writes them.
TEST_F(PanesTest, APanesStateReachesTheParentAndItsAcceptHandsTheEditsOver) {
    Document* doc = Open("accept.SMP");
    CContainer* pane = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_DEGAS);
    ASSERT_FALSE(container->GetSaveButton()->IsEnabled());
    EXPECT_TRUE(pane->GetSaveButton()->IsEnabled());

    PageOf(*pane).SetModified(true);
    EXPECT_TRUE(container->IsModified());
    EXPECT_TRUE(container->GetSaveButton()->IsEnabled());
    PageOf(*pane).nameField->SetError(false, 2, false);
    EXPECT_TRUE(container->HasErrors());
    EXPECT_FALSE(container->GetSaveButton()->IsEnabled());
    EXPECT_FALSE(pane->GetSaveButton()->IsEnabled());
    PageOf(*pane).nameField->SetError(true, 0, false);
    EXPECT_TRUE(container->GetSaveButton()->IsEnabled());
    EXPECT_TRUE(pane->GetSaveButton()->IsEnabled());  // the pane's Accept comes back too

    // Refreshing the window refreshes its panes' fields.
    doc->name = u"Langmuir";
    container->ClearStatusAndRefresh();
    EXPECT_EQ(PageOf(*pane).nameField->GetText(), CStr(u"Langmuir"));

    // Clearing the window's state clears its panes'.
    container->SetModified(false);
    EXPECT_FALSE(PageOf(*pane).IsModified());
    EXPECT_FALSE(container->GetSaveButton()->IsEnabled());

    PageOf(*pane).SetModified(true);
    doc->body = "edited in the pane";
    ui::test::Click(pane->GetSaveButton()->GetHandle());
    ui::test::ProcessPending();
    EXPECT_EQ(container->GetPaneCount(), 0);
    EXPECT_EQ(doc->saves, 0);
    EXPECT_TRUE(container->IsModified());
    EXPECT_TRUE(container->GetSaveButton()->IsEnabled());
    EXPECT_TRUE(container->SaveFile(true));
    EXPECT_EQ(doc->saves, 1);
    EXPECT_NE(Slurp(dir / "accept.SMP").find("edited in the pane"), std::string::npos);
    EXPECT_FALSE(container->IsModified());
}

// Closing a modified pane asks: Cancel keeps it, No puts its page's data back, Yes leaves the
// edits to the parent's page.
TEST_F(PanesTest, ClosingAModifiedPaneAsksAndLeavesTheEditsToTheParentOrPutsThemBack) {
    Document* doc = Open("close.SMP");
    CContainer* pane = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_DEGAS);
    doc->body = "pane edit";
    PageOf(*pane).SetModified(true);

    answers = {kAnswerCancel};
    pane->SendMessage(ui::WM_CLOSE);
    ASSERT_EQ(container->GetPaneCount(), 1);
    answers = {kAnswerSecond};
    pane->SendMessage(ui::WM_CLOSE);
    EXPECT_EQ(container->GetPaneCount(), 0);
    EXPECT_EQ(doc->body, "stored");
    EXPECT_FALSE(container->IsModified());

    pane = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_DEGAS);
    doc->body = "kept";
    PageOf(*pane).SetModified(true);
    answers = {kAnswerFirst};
    pane->SendMessage(ui::WM_CLOSE);
    EXPECT_EQ(container->GetPaneCount(), 0);
    EXPECT_EQ(doc->body, "kept");
    EXPECT_TRUE(PageOf(*container).IsModified());
    EXPECT_TRUE(container->GetSaveButton()->IsEnabled());
    EXPECT_TRUE(answers.empty());
}

// A pane shows and hides with the page that keyed it and goes with it.
TEST_F(PanesTest, APaneGoesWithThePageThatOpenedIt) {
    Open("keyed.SMP", 2);
    CContainer* ofFirst = OpenPane(&PageOf(*container, 0), res::IDD_TEST_PAGE_ANALYSIS);
    container->SelectEditor(1, false);
    EXPECT_FALSE(ofFirst->IsWindowVisible());
    CContainer* ofSecond = OpenPane(&PageOf(*container, 1), res::IDD_TEST_PAGE_DEGAS);
    const ui::HWND secondWindow = ofSecond->GetHandle();
    container->SelectEditor(0, false);
    EXPECT_TRUE(ofFirst->IsWindowVisible());
    EXPECT_TRUE(PageOf(*ofFirst).IsWindowVisible());
    EXPECT_FALSE(ofSecond->IsWindowVisible());

    delete &PageOf(*container, 1);
    ui::test::ProcessPending();
    EXPECT_FALSE(ui::IsWindow(secondWindow));
    ASSERT_EQ(container->GetPaneCount(), 1);
    EXPECT_EQ(container->GetPaneWnd(0), ofFirst);

    const ui::HWND firstWindow = ofFirst->GetHandle();
    container->RemoveEditors();
    ui::test::ProcessPending();
    EXPECT_FALSE(ui::IsWindow(firstWindow));
    EXPECT_EQ(container->GetPaneCount(), 0);
}

TEST_F(PanesTest, TheFrameIconFollowsTheKindOfTheApplicationThatWroteTheFile) {
    manager->SetApplicationItems({{0, u"Dravelin", 2}, {0, u"Porometer", 1}, {0, u"Chemisorb", 3}, {0, u"Pycnometer", 4},
                                  {0, u"Kind5", 5}, {0, u"Kind6", 6}, {0, u"Kind7", 7}, {0, u"Kind8", 8},
                                  {0, u"Porometer", 4}});
    struct Case {
        std::uint32_t type;
        const char16_t* application;
        unsigned icon;
    };
    for (const Case& c : {Case{300, u"Porometer", 202}, Case{300, u"Dravelin", 201}, Case{300, u"Chemisorb", 200},
                          Case{300, u"Pycnometer", 210}, Case{300, u"Kind5", 219}, Case{300, u"Kind6", 220},
                          Case{300, u"Kind7", 221}, Case{300, u"Kind8", 222}, Case{300, u"Unknown", 200},
                          Case{300, u"", 200}, Case{300, u"dravelin", 200}, Case{1050, u"Dravelin", 200},
                          Case{1620, u"Porometer", 200}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << CStr(c.application).ToUtf8());
        EXPECT_EQ(CContainer::ChooseFrameIcon(c.type, c.application), c.icon);
    }

    // The window shows it as its large icon; a pane without data takes its parent's.
    Open("icon.SMP");
    const auto dravelin = static_cast<ui::LResult>(ui::LoadIcon(201));
    ASSERT_NE(dravelin, 0);
    EXPECT_EQ(container->SendMessage(ui::WM_GETICON, ui::ICON_BIG), dravelin);
    CContainer* pane = OpenPane(&PageOf(*container), res::IDD_TEST_PAGE_DEGAS);
    EXPECT_EQ(pane->SendMessage(ui::WM_GETICON, ui::ICON_BIG), dravelin);
}

// After a view change the frame is refitted for the fixed views and when leaving one; with a
// preferred size, exactly when it differs from the window's size less its border.
TEST_F(PanesTest, TheFrameIsRefittedAfterAViewChangeOnlyWhenItsSizeWouldChange) {
    const ui::Size window{604, 454};
    struct Case {
        int view, previous;
        std::optional<ui::Size> preferred;
        bool fit;
    };
    for (const Case& c : {Case{0, 2, std::nullopt, true}, Case{1, 3, std::nullopt, true}, Case{2, 0, std::nullopt, true},
                          Case{2, 1, std::nullopt, true}, Case{3, 2, std::nullopt, false}, Case{2, 2, std::nullopt, false},
                          Case{3, 2, ui::Size{600, 450}, false}, Case{3, 2, ui::Size{601, 450}, true},
                          Case{3, 2, ui::Size{600, 449}, true}, Case{0, 2, ui::Size{600, 450}, false},
                          Case{2, 0, ui::Size{600, 450}, false}, Case{2, 2, ui::Size{700, 450}, false},
                          Case{0, 0, ui::Size{700, 450}, true}}) {
        EXPECT_EQ(CContainer::ShouldFitFrame(c.view, c.previous, c.preferred, window), c.fit)
            << c.view << " after " << c.previous << (c.preferred ? " with a preferred size" : "");
    }

    // An extra view takes 80 % of the main window's client area, a single page its own size.
    Open("views.SMP");
    ASSERT_EQ(container->GetMode(), 0);
    const ui::Rect area = main.GetClientRect();
    ASSERT_TRUE(container->SelectView(2));
    ui::Rect r = container->GetWindowRect();
    EXPECT_EQ(r.Width(), area.Width() * 8 / 10 + 4);
    EXPECT_EQ(r.Height(), area.Height() * 8 / 10 + 4);
    ASSERT_TRUE(container->SelectView(0));
    EXPECT_LT(container->GetWindowRect().Width(), area.Width() * 8 / 10);
    ASSERT_TRUE(container->SelectView(3));
    const ui::Size page = PageOf(*container).GetTemplateSize();
    ASSERT_LT(page.cx, area.Width());
    ASSERT_LT(page.cy, area.Height());
    r = container->GetWindowRect();
    EXPECT_EQ(r.Width(), page.cx + 4);
    EXPECT_EQ(r.Height(), page.cy + 4);
    // From one extra view to another the frame keeps its size.
    ASSERT_TRUE(container->SelectView(2));
    EXPECT_EQ(container->GetWindowRect().Width(), page.cx + 4);

    // The window opens at the preferred size; a restored window's new size is told, less 4.
    std::vector<ui::Size> told;
    Open("sized.SMP", 1, [] { return std::optional<ui::Size>(ui::Size{600, 450}); },
         [&](int cx, int cy) { told.push_back({cx, cy}); });
    r = container->GetWindowRect();
    EXPECT_EQ(r.Width(), 604);
    EXPECT_EQ(r.Height(), 454);
    told.clear();
    ui::SetWindowPos(container->GetHandle(), 0, 0, 0, 700, 500, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    ui::test::ProcessPending();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().cx, 696);
    EXPECT_EQ(told.back().cy, 496);
}

} // namespace
