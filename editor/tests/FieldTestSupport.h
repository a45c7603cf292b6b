#pragma once
// Shared by the field tests: a form dialog opened modeless from a template, whose constructor
// work is given by the test, and which records what its fields told it.

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFormDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class RecordingDialog : public CVHFormDialog {
public:
    explicit RecordingDialog(unsigned templateId, const std::function<void(RecordingDialog&)>& build = {})
        : CVHFormDialog(nullptr, static_cast<int>(templateId)) {
        if (build) build(*this);
    }

    // Creates the window, shows it and lets everything pending run.
    bool Open() {
        if (!ui::Dialog::Create(nullptr)) return false;
        ShowWindow(ui::SW_SHOW);
        ui::test::ProcessPending();
        return true;
    }

    ui::HWND Item(int id) const { return GetDlgItemHandle(id); }

    void ShowFieldMessage(const CStr& text) override {
        messages.push_back(text);
        CVHFormDialog::ShowFieldMessage(text);
    }
    void OnFieldErrorRaised(CVHField* field) override {
        ++raised;
        CVHFormDialog::OnFieldErrorRaised(field);
    }
    void OnFieldErrorCleared(CVHField* field) override {
        ++cleared;
        CVHFormDialog::OnFieldErrorCleared(field);
    }

    std::vector<CStr> messages;
    int raised = 0;
    int cleared = 0;
};

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Application::Instance(); }
    void TearDown() override { ui::test::ProcessPending(); }

    ui::test::ModalScript script_{ui::test::FailTest};
};

// Moves the focus away from whatever has it, to a window that is not a field.
inline void FocusAway(RecordingDialog& dialog, int id) { ui::test::Focus(dialog.Item(id)); }
