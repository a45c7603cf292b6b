#pragma once
// The degas wizard: for each free port the operator chooses a sample file or a degas-conditions
// file; the start checks the choices again and hands the conditions to the degas controller.

#include "degas/runs/CWizTypeSelect.h"
#include "foundation/CFileSpec.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CDegasCond;
class CDegasSystemInterface412;
class CInstrumentDVL;
class CModelessOwner;
class CVHFormDialog;
namespace NDVL {
class CDegasSamplesData;
}

// What the degas wizard asks of the file selector.
struct SDegasFileRequest {
    // Degas-conditions files ("*.DEG") rather than samples ("*.SMP").
    bool degasFiles = false;
    bool multiple = false;
};
// Runs the file selector; false when the operator cancels. The program installs it.
using DegasRunFileChooser = std::function<bool(const SDegasFileRequest& request, std::vector<CFileSpec>& chosen)>;
DegasRunFileChooser& DegasRunFileChooserHook();

class CWizTypeDegas : public CWizTypeSelect {
public:
    static constexpr int kTemplate = 5081;

    CWizTypeDegas(CDegasSystemInterface412* controller, std::shared_ptr<CInstrumentDVL> unit,
                  std::shared_ptr<NDVL::CDegasSamplesData> samplesData, std::shared_ptr<CInstLog> log);
    ~CWizTypeDegas() override;

    std::shared_ptr<CWizConfMonOp> CreateOperation() override;
    bool CanOpen() override;
    CStr GetCancelLogText() override { return {}; }
    bool MayStart() override { return false; }
    // 115 average characters by 22 lines of the dialog font.
    int GetFrameWidth() override;
    int GetFrameHeight() override;

    void RefreshPorts() override;
    void ChoosePort(int port) override;
    void ClearPort(int port) override;
    bool StartRun() override;
    bool PrepareQuit(ui::Window*) override { return true; }
    void BlockController() override;
    void UnblockController() override;

    const CFileSpec& GetPortFile(int port) const { return m_PortFiles[static_cast<std::size_t>(port)]; }
    // The modeless report of the last refused start, or null.
    CVHFormDialog* GetErrorDialog() const;

    // A file's degas conditions (section 725, read only); null when it holds none.
    static std::shared_ptr<CDegasCond> ReadConditions(const CFileSpec& file);

private:
    // No run on the port, and the unit does not mark it in use.
    bool IsAvailable(int port) const;
    bool HoldsRun(int port) const;
    void ShowErrors(const CStr& text, bool modal);

    CDegasSystemInterface412* m_pController;
    std::shared_ptr<CInstrumentDVL> m_pUnit;
    std::shared_ptr<NDVL::CDegasSamplesData> m_pSamplesData;
    std::array<CFileSpec, kPorts> m_PortFiles;
    std::unique_ptr<CModelessOwner> m_pErrorDialog;
};
