#pragma once
// One switchable sub-report of a report type; its stored form is the enabled flag.

#include "foundation/CDataContainer.h"
#include "report/model/CReport.h"

#include <cstdint>

class CContainer;
class CVHEditorBase;

class CBaseReport : public CDataContainer, public CReport {
public:
    CBaseReport() = default;
    ~CBaseReport() override;

    CStr GetClassName() const override { return u"CBaseReport"; }
    CStr GetReportName() const override { return m_name; }
    std::uint16_t HasOptions() const override { return 0; }
    std::uint16_t GetPartCount() const override { return 1; }

    void Reset() override { m_enabled = 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    virtual CStr GetName() const { return GetReportName(); }
    // Shows or adds the sub-report's options editor in the container.
    virtual void ShowOptionsEditor(CContainer* container);
    // Opens the sub-report's settings from an options editor; nothing unless a kind has some.
    virtual void OpenSettingsEditor(CVHEditorBase* callingEditor) { (void)callingEditor; }

    bool IsEnabled() const { return m_enabled != 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

protected:
    void SetName(const CStr& name) { m_name = name; }

private:
    friend void RegisterReportModelDescriptors();
    std::int16_t m_enabled = 1;
    CStr m_name = u"ERROR";
};
