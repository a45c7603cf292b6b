#pragma once
// The unit's menu command of a confirm/monitor wizard and the frame it opens: the controller
// owns the wizard type and the wizard, which survives its frame; a run stored as going on
// opens the frame again at the next start.

#include "editor/wizard/CInstrumentSystemFrame.h"
#include "instrument/CInstrumentControllerBase.h"

#include <memory>

class CWizConfMon;
class CWizConfMonType;
class CWizConfMonWizard;

class CWizConfMonFrame : public CInstrumentSystemFrame {
public:
    // `width` and `height` are the client's default and minimum size.
    CWizConfMonFrame(CWizConfMon* controller, CWizConfMonWizard* wizard, int width, int height);
    ~CWizConfMonFrame() override;

    bool CreateContent() override;
    int GetDefaultHeight() const override { return m_nHeight; }
    int GetDefaultWidth() const override { return m_nWidth; }
    CWizConfMonWizard* GetWizard() const { return m_pWizard; }

private:
    CWizConfMonWizard* m_pWizard;
    int m_nWidth, m_nHeight;
};

class CWizConfMon : public CInstrumentControllerBase {
public:
    // Takes the type over; its record gives the controller's descriptor.
    CWizConfMon(std::shared_ptr<CInstConfigBase> config, std::unique_ptr<CWizConfMonType> type);
    ~CWizConfMon() override;

    std::unique_ptr<CVHViewFrame> CreateFrame() override;
    // Greyed while idle when the type may not open; enabled during a run.
    void UpdateMenuItem(std::uint32_t commandId) override;
    int GetDefaultWidth() const override;
    int GetDefaultHeight() const override;

    CWizConfMonWizard* GetWizard() const { return m_pWizard; }
    const std::shared_ptr<CWizConfMonType>& GetType() const { return m_pType; }

private:
    std::shared_ptr<CWizConfMonType> m_pType;
    CWizConfMonWizard* m_pWizard = nullptr;
};
