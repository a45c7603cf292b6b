#pragma once
// Shared by the layer's tests: every test runs with a modal script that fails it on any
// interaction it did not expect, and with the gallery dialog open when it asks for one.

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/PlatformUi.h"

#include <gtest/gtest.h>

#include <memory>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Application::Instance(); }
    void TearDown() override { ui::test::ProcessPending(); }

    // The gallery dialog, modeless and visible.
    ui::Dialog& OpenGallery() {
        gallery_ = std::make_unique<ui::Dialog>(res::IDD_UI_CONTROL_GALLERY);
        EXPECT_TRUE(gallery_->Create());
        gallery_->ShowWindow(ui::SW_SHOW);
        ui::test::ProcessPending();
        return *gallery_;
    }

    ui::test::ModalScript script_{ui::test::FailTest};
    std::unique_ptr<ui::Dialog> gallery_;
};
