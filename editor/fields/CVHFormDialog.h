#pragma once
// The base of every dialog: the dialog's constructor creates its fields, the dialog attaches
// them when it initialises, refuses OK while a field holds an error, and restores the tracked
// data on Cancel.

#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <functional>
#include <vector>

class CVHButtonField;

class CVHFormDialog : public ui::Dialog, public CVHEditorBase {
public:
    // The OK control of form dialogs; used before the standard OK control when both exist.
    static constexpr int kOkCommand = 2124;

    class IObserver {
    public:
        // The dialog's window is gone.
        virtual void OnDialogDestroyed(CVHFormDialog* dialog) = 0;
        virtual ~IObserver() = default;
    };

    CVHFormDialog(ui::Window* parent, int templateId);
    ~CVHFormDialog() override;

    // The last check before OK ends the dialog.
    virtual bool CanOk() { return true; }
    virtual bool CanCancel() { return true; }
    // WM_GETMINMAXINFO: the recorded initial size is the minimum tracking size.
    virtual void ApplyMinTrackSize(ui::MinMaxInfo& info);
    virtual void OnActivateHook([[maybe_unused]] unsigned state, [[maybe_unused]] ui::HWND other,
                                [[maybe_unused]] bool minimized) {}
    virtual void OnDestroyHook() {}

    // True when the dialog ended with OK. A run that fails shows message 1403 with the
    // template id and counts as cancelled.
    bool RunModal();
    bool CreateModeless(ui::Window* parent);
    bool CreateFromTemplate(ui::Window* parent, int templateId);
    void OnOkCommand();

    void SetOnInit(std::function<void()> callback) { m_OnInit = std::move(callback); }
    void SetOnOk(std::function<void()> callback) { m_OnOk = std::move(callback); }
    void SetOnCancel(std::function<void()> callback) { m_OnCancel = std::move(callback); }
    void AddObserver(IObserver* observer);
    void RemoveObserver(IObserver* observer);
    void SetInitialRect(const ui::Rect& rect) { m_InitialRect = rect; }

    // The editor's template id (the one the dialog was made from).
    int GetTemplateId() const { return m_nTemplateId; }
    bool IsCancelled() const { return m_bCancelled != 0; }
    bool IsModeless() const { return m_bModeless; }
    void SetModeless(bool modeless) { m_bModeless = modeless; }
    CVHButtonField* GetOkField() const { return m_pOkField; }
    CVHButtonField* GetCancelField() const { return m_pCancelField; }
    void SetOkField(CVHButtonField* field) { m_pOkField = field; }
    void SetCancelField(CVHButtonField* field) { m_pCancelField = field; }

    void OnFieldErrorRaised(CVHField* field) override;
    void OnFieldErrorCleared(CVHField* field) override;
    ui::Window* GetWindow() const override;

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    bool OnInitDialog() override;
    void OnOK() override { OnOkCommand(); }
    void OnCancel() override;
    void PostNcDestroy() override;

    std::uint16_t m_bCancelled = 0;
    CVHButtonField* m_pOkField = nullptr;
    CVHButtonField* m_pCancelField = nullptr;
    std::vector<IObserver*> m_Observers;
    ui::Rect m_InitialRect;
    bool m_bModeless = false;
    ui::Cursor m_SavedCursor;

private:
    ui::LResult OnActivateMessage(ui::WParam wParam, ui::LParam lParam);
    std::optional<ui::LResult> OnDestroyMessage(ui::WParam, ui::LParam);
    void OnOkControl();
    std::optional<ui::LResult> OnMinMaxInfo(ui::WParam, ui::LParam lParam);
    void EndWith(int result);

    std::function<void()> m_OnInit;
    std::function<void()> m_OnOk;
    std::function<void()> m_OnCancel;
    bool m_bInDestructor = false;
    // While OK or Cancel is handled, a modeless dialog whose window goes (an action that closes
    // it) is deleted only once the handler has unwound.
    int m_nHandlerDepth = 0;
    bool m_bDeletePending = false;
    friend class CFormDialogHandlerScope;
};
