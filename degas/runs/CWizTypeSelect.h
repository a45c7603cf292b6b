#pragma once
// A run type of the confirm/monitor wizard whose page lists the unit's six sample ports, one row
// each: two labels, the port's text and a choose button (and a clear button where the type
// allows one). What the buttons do and what the page's start does is the concrete type's.

#include "editor/views/CVHFormView.h"
#include "foundation/CStr.h"
#include "instrument/CWizConfMonType.h"

#include <array>

class CVHField;
class CWizConfMonWizard;

class CWizTypeSelect : public CWizConfMonType {
public:
    static constexpr int kPorts = 6;
    // Control ids of port p's row: labels, text, choose and clear buttons.
    static constexpr int kLabelA = 100;
    static constexpr int kLabelB = 110;
    static constexpr int kPortText = 120;
    static constexpr int kChooseButton = 130;
    static constexpr int kClearButton = 140;
    static constexpr int kPortTextLength = 51;

    class CView : public CVHFormView {
    public:
        CView(CWizTypeSelect* type, ui::Window* parent, int templateId, const ui::Rect& rect);
        ~CView() override;

        void CreateFields();
        // Shows `text` for the port and enables or disables its labels and buttons; the text
        // field keeps its own state.
        void SetPortText(int port, const CStr& text, bool enable);
        const CStr& GetPortText(int port) const { return m_PortTexts[static_cast<std::size_t>(port)]; }
        // The type goes before its view.
        void DetachType() { m_pType = nullptr; }

    private:
        CWizTypeSelect* m_pType;
        std::array<CStr, kPorts> m_PortTexts;
        std::array<std::array<CVHField*, kPorts>, 5> m_Rows{};
    };

    CWizTypeSelect(bool allowClear, const SWizConfMonTypeRecord& record, std::shared_ptr<CInstConfigBase> config,
                   std::shared_ptr<CInstLog> log);
    ~CWizTypeSelect() override;

    void OnEnter() override;
    void OnLeave() override;
    bool ConfirmQuit(CWizConfMonWizard* wizard, ui::Window* parent) override;
    bool ConfirmStart() override;
    CVHFrameInterface* CreateConfirmView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard) override;
    void OnLeaveView() override;
    int GetFrameWidth() override { return 600; }
    int GetFrameHeight() override { return 500; }

    // Fills the port texts and enable states from the unit's port states.
    virtual void RefreshPorts() = 0;
    virtual void ChoosePort(int port) = 0;
    virtual void ClearPort(int port) = 0;
    // Checks and starts; true when the run was started.
    virtual bool StartRun() = 0;
    virtual bool PrepareQuit(ui::Window* parent) = 0;
    virtual void BlockController() = 0;
    virtual void UnblockController() = 0;

    bool AllowsClear() const { return m_bAllowClear; }
    const CStr& GetPortText(int port) const { return m_PortTexts[static_cast<std::size_t>(port)]; }
    CView* GetView() const { return m_pView; }
    CWizConfMonWizard* GetWizard() const { return m_pWizard; }
    bool HasLeft() const { return m_bLeft; }
    void ForgetView(CView* view);

protected:
    void SetPortText(int port, const CStr& text) { m_PortTexts[static_cast<std::size_t>(port)] = text; }
    // The port's text in the view, when there is one.
    void ShowPort(int port, bool enable);
    void EnableButton(int index, bool on);

private:
    bool m_bAllowClear;
    std::array<CStr, kPorts> m_PortTexts;
    CWizConfMonWizard* m_pWizard = nullptr;
    CView* m_pView = nullptr;
    bool m_bLeft = true;
};
