/*
 * Finds the host by casting the application's main window, looked up afresh on each call.
 */
#include "editor/containers/IContainerHost.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

IContainerHost* IContainerHost::Get() {
    return dynamic_cast<IContainerHost*>(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
}
