/*
 * Looks up and cross-casts the main window at every call, caching nothing.
 */
#include "datafiles/IMainFrame.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

IMainFrame* IMainFrame::Get() {
    return dynamic_cast<IMainFrame*>(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
}
