#pragma once
// Held by a window that runs a modal dialog over itself: when the window dies first, the dialog
// is ended with 3. The code that ran the dialog then returns into a window that is gone, so it
// asks the liveness token before it touches anything.

#include <memory>

namespace ui {
class Dialog;
}

class CModalDlgManager {
public:
    static constexpr int kEndedByOwner = 3;

    CModalDlgManager();
    ~CModalDlgManager();
    CModalDlgManager(const CModalDlgManager&) = delete;
    CModalDlgManager& operator=(const CModalDlgManager&) = delete;

    // The dialog now open over the window; null when it has closed.
    void SetOpenDialog(ui::Dialog* dialog) { m_dialog = dialog; }
    ui::Dialog* GetOpenDialog() const { return m_dialog; }
    // Expires when the window dies: take it before the dialog runs, test it after.
    std::weak_ptr<void> GetLiveness() const { return m_alive; }

private:
    ui::Dialog* m_dialog = nullptr;
    std::shared_ptr<void> m_alive;
};
