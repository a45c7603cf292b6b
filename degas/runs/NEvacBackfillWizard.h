#pragma once
// The evacuate/backfill run type of the confirm/monitor wizard: one confirm page on which the
// operator ticks ports and checks the run's values; its start hands them to the unit's degas
// controller. No monitor page: a started run closes the wizard. The unit's configuration and
// type (`CEvacBackfillConfig412`, `CWizTypeEvacBackfill412`) fill what is left open here.

#include "degas/runs/NEvacBackfillCond.h"
#include "editor/views/CVHFormView.h"
#include "instrument/CWizConfMonType.h"

#include <array>
#include <memory>
#include <vector>

class CDegasSystemInterface412;
class CInstrumentDVL;
class CModelessOwner;
class CVHFormDialog;
class CVHCheckField;
class CVHComboBoxField;
struct zEvent;

namespace NEvacBackfill {

class CConfig {
public:
    explicit CConfig(bool evacuate) : m_bEvacuate(evacuate) {}
    virtual ~CConfig() = default;
    // The port's 16-bit selection flag (0 or 1).
    virtual std::int16_t* GetPortSelection(int port) = 0;
    virtual int GetPortCount() = 0;
    virtual bool HasGasChoice() = 0;
    virtual void GetGasNames(std::vector<CStr>& names) = 0;
    virtual bool IsPortAbsent(int port) = 0;
    virtual bool IsPortBusy(int port) = 0;
    // None unless a unit names one.
    virtual bool GetPreselectedPort(int& port) {
        (void)port;
        return false;
    }

    bool IsEvacuate() const { return m_bEvacuate; }
    CCond& GetCond() { return m_Cond; }

private:
    bool m_bEvacuate;
    CCond m_Cond;
};

class CWizType;

class CConfirmView : public CVHFormView {
public:
    static constexpr int kEvacuateTemplate = 5083;
    static constexpr int kBackfillTemplate = 5084;
    static constexpr int kFirstPortBox = 160;
    static constexpr int kPortGroup = 166;
    static constexpr int kGasList = 230;
    static constexpr int kGasLabel = 237;
    static constexpr const char16_t* kDefaultGas = u"N2";

    CConfirmView(CWizType* type, std::shared_ptr<CConfig> config, ui::Window* parent, const ui::Rect& rect);

    void CreateFields();
    bool AttachFields() override;
    void RefreshFields() override;
    // A field error, or no port ticked.
    bool HasErrors() const override;
    int OnPortClicked(zEvent* event);
    // With a gas choice: the conditions take the selected gas.
    int OnGasChanged(zEvent* event);

    const std::vector<CVHCheckField*>& GetPortBoxes() const { return m_PortBoxes; }
    CVHComboBoxField* GetGasList() const { return m_pGasList; }

private:
    void DisableBusyPorts();
    void TakeSelectedGas();

    CWizType* m_pType;
    std::shared_ptr<CConfig> m_pConfig;
    std::vector<CVHCheckField*> m_PortBoxes;
    CVHComboBoxField* m_pGasList = nullptr;
};

class CWizType : public CWizConfMonType {
public:
    CWizType(std::shared_ptr<CConfig> config, const SWizConfMonTypeRecord& record, std::shared_ptr<CInstConfigBase> unitConfig,
             std::shared_ptr<CInstLog> log);
    ~CWizType() override;

    // The conditions as a nested record, then each port's flag as 16 bits.
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    CStr GetCancelTitle() override;
    CStr GetCancelPrompt() override;
    CVHFrameInterface* CreateConfirmView(CInstrumentSystemFrame* frame, CWizConfMonWizard* wizard) override;
    void OnLeaveView() override;
    // 67 average characters; 23 (evacuate) or 20 (backfill) lines.
    int GetFrameWidth() override;
    int GetFrameHeight() override;

    void EnableStartButton(bool on);
    void RefreshConfirmView();
    void ForgetView(CConfirmView* view);
    const std::shared_ptr<CConfig>& GetConfiguration() const { return m_pConfig; }
    CConfirmView* GetView() const { return m_pView; }

private:
    std::shared_ptr<CConfig> m_pConfig;
    CWizConfMonWizard* m_pWizard = nullptr;
    CConfirmView* m_pView = nullptr;
};

} // namespace NEvacBackfill

// The degassing unit's configuration of one run type: six ports whose flags it holds, no gas
// choice, busy as the unit configuration says.
class CEvacBackfillConfig412 : public NEvacBackfill::CConfig {
public:
    CEvacBackfillConfig412(bool evacuate, CDegasSystemInterface412* controller, std::shared_ptr<CInstrumentDVL> unit);

    std::int16_t* GetPortSelection(int port) override;
    int GetPortCount() override { return 6; }
    bool HasGasChoice() override { return false; }
    void GetGasNames(std::vector<CStr>& names) override { names.clear(); }
    bool IsPortAbsent(int) override { return false; }
    bool IsPortBusy(int port) override;
    CDegasSystemInterface412* GetController() const { return m_pController; }

private:
    CDegasSystemInterface412* m_pController;
    std::shared_ptr<CInstrumentDVL> m_pUnit;
    std::array<std::int16_t, 6> m_PortSelected{};
    std::int16_t m_Dummy = 0;
};

class CWizTypeEvacBackfill412 : public NEvacBackfill::CWizType {
public:
    CWizTypeEvacBackfill412(std::shared_ptr<CEvacBackfillConfig412> config, CDegasSystemInterface412* controller,
                            std::shared_ptr<CInstConfigBase> unitConfig, std::shared_ptr<CInstLog> log);
    ~CWizTypeEvacBackfill412() override;

    std::shared_ptr<CWizConfMonOp> CreateOperation() override;
    bool CanOpen() override;
    CStr GetCancelLogText() override { return {}; }
    bool MayStart() override { return false; }
    void OnEnter() override;
    void OnLeave() override;
    // Busy ports are unticked and reported (8422); otherwise the ticked ports start.
    bool ConfirmStart() override;
    // The modeless report of the last refused start, or null.
    CVHFormDialog* GetErrorDialog() const;

private:
    CDegasSystemInterface412* m_pController;
    std::unique_ptr<CModelessOwner> m_pErrorDialog;
};
