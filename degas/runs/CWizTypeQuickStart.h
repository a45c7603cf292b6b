#pragma once
// The quick-start wizard: the operator edits the conditions the unit's own quick start runs on
// each port. Each port is edited in a working copy ("QSTEMP%d.DEG" beside the unit's state
// file); leaving the page keeps the edits in the kept conditions or drops them. The working
// files it made go with the copies.

#include "degas/runs/CWizTypeSelect.h"
#include "editor/containers/CContainer.h"
#include "foundation/CFileSpec.h"

#include <array>
#include <memory>
#include <vector>

class CDegasCond;
class CInstConfig412;
namespace NDVL {
class CQuickStartData;
}

class CWizTypeQuickStart : public CWizTypeSelect, public CContainer::CObserver {
public:
    static constexpr int kTemplate = 5082;
    // Each port tries 100 working names: port k from 100 k on.
    static constexpr int kNamesPerPort = 100;

    CWizTypeQuickStart(std::shared_ptr<NDVL::CQuickStartData> quickStartData, std::shared_ptr<CInstConfigBase> config,
                       std::shared_ptr<CInstLog> log);
    ~CWizTypeQuickStart() override;

    std::shared_ptr<CWizConfMonOp> CreateOperation() override;
    bool CanOpen() override { return true; }
    CStr GetCancelLogText() override { return {}; }
    bool MayStart() override { return false; }
    // 90 average characters by 22 lines of the dialog font.
    int GetFrameWidth() override;
    int GetFrameHeight() override;

    // Makes the working copies.
    void RefreshPorts() override;
    // Opens the editor of the port's working copy.
    void ChoosePort(int port) override;
    void ClearPort(int) override {}
    // Reverts the working copies to the kept conditions; never starts anything.
    bool StartRun() override;
    // Closes the editor, then asks whether to drop (first answer) or keep (second) the edits.
    bool PrepareQuit(ui::Window* parent) override;
    void BlockController() override {}
    void UnblockController() override {}

    void OnContainerDestroyed(CContainer* container) override;
    void OnContainerSaved(CContainer* container) override;
    void OnContainerFileChanged(CContainer* container) override;

    const std::shared_ptr<CDegasCond>& GetWorkingCopy(int port) const { return m_TempConditions[static_cast<std::size_t>(port)]; }
    CContainer* GetEditor() const { return m_pEditor; }
    bool IsModified() const { return m_bModified; }

private:
    void ReleaseCopies();
    void RevertCopies();
    // False when the editor refuses to close.
    bool CloseEditor();
    void ForgetEditor();

    std::shared_ptr<NDVL::CQuickStartData> m_pQuickStartData;
    std::array<std::shared_ptr<CDegasCond>, kPorts> m_TempConditions;
    // The working files this wizard made (and so deletes).
    std::array<CFileSpec, kPorts> m_MadeFiles;
    std::vector<std::shared_ptr<CDegasCond>> m_Retired;
    CContainer* m_pEditor = nullptr;
    bool m_bModified = false;
};
