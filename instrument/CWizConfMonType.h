#pragma once
// A kind of unit operation the operator confirms and then watches in the confirm/monitor
// wizard: its pages, its checks, its hooks and the operation it runs. The defaults are those
// of an operation that keeps the unit busy while its wizard is entered and asks for nothing.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CCalibConfirmCancel;
class CInstConfigBase;
class CInstLog;
class CInstrumentSystemFrame;
class CVHFrameInterface;
class CWizConfMonOp;
class CWizConfMonWizard;
struct SControllerDescriptor;
namespace ui {
class Window;
}

// What a concrete type names: the wizard's section in the unit's state file, the controller's
// descriptor and the confirmation page's template.
struct SWizConfMonTypeRecord {
    std::uint16_t subsetId = 0;
    const SControllerDescriptor* controllerDesc = nullptr;
    std::int32_t formId = 0;
};

class CWizConfMonType : public CDataContainer {
public:
    CWizConfMonType(const SWizConfMonTypeRecord& record, std::shared_ptr<CInstConfigBase> config,
                    std::shared_ptr<CInstLog> log);
    ~CWizConfMonType() override;
    CWizConfMonType(const CWizConfMonType&) = delete;
    CWizConfMonType& operator=(const CWizConfMonType&) = delete;

    // The container: version 1, an empty body unless a concrete type keeps one.
    void Reset() override {}

    virtual std::shared_ptr<CWizConfMonOp> CreateOperation() = 0;
    // May the wizard open while idle.
    virtual bool CanOpen() = 0;
    // Logged when a cancel of a run is confirmed; empty: a cancel needs no confirmation.
    virtual CStr GetCancelLogText() = 0;
    // Empty: message 2283.
    virtual CStr GetCancelTitle() { return {}; }
    // Empty: the dialog's prompt stays as designed.
    virtual CStr GetCancelPrompt() { return {}; }
    virtual bool MayStart() { return true; }
    virtual bool ReadyToStart() { return true; }
    // The unit is busy while the wizard is entered.
    virtual void OnEnter();
    virtual void OnLeave();
    virtual bool ConfirmQuit(CWizConfMonWizard* wizard, ui::Window* parent);
    virtual bool ConfirmStart() { return true; }
    virtual void OnQuit() {}
    // True when the run may be cancelled now; with a cancel log text the operator confirms it
    // in a modeless dialog first.
    virtual bool ConfirmCancel(CWizConfMonWizard* wizard, ui::Window* parent);
    virtual void OnUnitReport3() {}
    virtual void OnUnitReport4() {}
    virtual void OnRunFailed() {}
    virtual bool RunSucceeded() { return true; }
    virtual void OnLeaveView() {}
    // A form view of the type's template in the frame's view rectangle.
    virtual CVHFrameInterface* CreateConfirmView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard);
    virtual CVHFrameInterface* CreateMonitorView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard);
    // 65 average characters and 22 lines of the dialog font.
    virtual int GetFrameWidth();
    virtual int GetFrameHeight();

    const SWizConfMonTypeRecord& GetRecord() const { return m_Record; }
    std::uint16_t GetSubsetId() const { return m_Record.subsetId; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    const std::shared_ptr<CInstLog>& GetLog() const { return m_pLog; }
    CCalibConfirmCancel* GetCancelConfirm() const { return m_pCancelConfirm.get(); }
    // The run ended or the wizard left: the confirmation (and its dialog) goes.
    void DeleteCancelConfirm();

private:
    SWizConfMonTypeRecord m_Record;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::shared_ptr<CInstLog> m_pLog;
    std::unique_ptr<CCalibConfirmCancel> m_pCancelConfirm;
};
