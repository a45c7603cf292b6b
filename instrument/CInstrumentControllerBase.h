#pragma once
// A unit's window as the operator reaches it: one command of the main menu (in the unit's
// block of 100 commands), the MDI child frame it opens, that frame's caption and icon, and its
// placement and was-open flag in the program's .INI file, so that a window open at the end
// reopens in place at the next start.

#include "editor/views/CAutoReposition.h"
#include "editor/wizard/CInstrumentSystemFrame.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CInstConfigBase;
class CInstLog;
class CVHMenu;
class CVHViewFrame;
class CWizzardHandler;
struct zEvent;

struct SControllerDescriptor {
    std::uint16_t commandOffset = 0;
    std::int16_t reopenFlag = 0;
    const char16_t* placementKey = u"";
    std::int32_t captionId = 0;
    std::int32_t iconId = 0;
    std::int32_t minimizedCaptionId = 0;  // 0: the caption
};

class CInstrumentControllerBase : public CInstrumentController {
public:
    // Without a saved placement the frame goes to (50, 5) with a client area of its default size.
    class CAutoRepos : public CAutoReposition {
    public:
        explicit CAutoRepos(CInstrumentControllerBase* owner) : m_pOwner(owner) {}

    protected:
        void ApplyDefaultPlacement(ui::Window* window) override;

    private:
        CInstrumentControllerBase* m_pOwner;
    };

    static constexpr int kDefaultLeft = 50, kDefaultTop = 5;

    CInstrumentControllerBase(std::shared_ptr<CInstConfigBase> config, const SControllerDescriptor& descriptor, bool appWide);
    ~CInstrumentControllerBase() override;
    CInstrumentControllerBase(const CInstrumentControllerBase&) = delete;
    CInstrumentControllerBase& operator=(const CInstrumentControllerBase&) = delete;

    virtual void OnCommandRefused();
    virtual std::unique_ptr<CVHViewFrame> CreateFrame() = 0;
    virtual void UpdateMenuItem(std::uint32_t commandId) { (void)commandId; }
    virtual void OnFrameShown(bool atStart) { (void)atStart; }
    virtual void OnCommand(std::uint32_t commandId);
    // The client size a frame without saved placement gets.
    virtual int GetDefaultWidth() const { return 0; }
    virtual int GetDefaultHeight() const { return 0; }
    // Without a saved placement the frame opens right of `left`'s default frame, not over it.
    void SetDefaultBeside(std::weak_ptr<const CInstrumentControllerBase> left) { m_DefaultBeside = std::move(left); }

    // Subscribes the command; with `openAtStart` and the saved was-open flag set, opens the
    // frame at once.
    void SetHandler(bool openAtStart);
    // The same for a frame that shows `handler` (owned from now on): the was-open flag becomes
    // `openAtStart`, and the frame opens at once when it is set.
    void SetHandler(bool openAtStart, std::unique_ptr<CWizzardHandler> handler);
    void OpenFrame();
    void ShowFrame();
    void UpdateCaption() override;
    // The frame's window went: its placement is saved; `byOperator` records it as closed.
    void OnFrameClosed(bool byOperator) override;
    // An application-wide controller's command: the operator picks a message-log database,
    // which the unit's event log is told of.
    void OpenLogDatabase();

    std::uint32_t GetCommandId() const { return m_uiCommandId; }
    CVHViewFrame* GetFrame() const { return m_pFrame && m_bFrameOpen ? m_pFrame.get() : nullptr; }
    CAutoRepos& GetPlacement() { return m_Placement; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    const SControllerDescriptor& GetDescriptor() const { return m_Descriptor; }
    CWizzardHandler* GetHandler() const { return m_pHandler.get(); }
    // The unit's event log an application-wide controller tells of a chosen log database.
    void SetEventLog(std::shared_ptr<CInstLog> log) { m_pEventLog = std::move(log); }
    bool IsAppWide() const { return m_bAppWide; }

    int OnCommandEvent(zEvent* event);
    int OnUpdateEvent(zEvent* event);

private:
    std::shared_ptr<CInstConfigBase> m_pConfig;
    SControllerDescriptor m_Descriptor;
    CAutoRepos m_Placement;
    std::weak_ptr<const CInstrumentControllerBase> m_DefaultBeside;
    bool m_bAppWide;
    std::uint32_t m_uiCommandId;
    std::unique_ptr<CVHViewFrame> m_pFrame;
    bool m_bFrameOpen = false;
    CVHMenu* m_pMenu = nullptr;
    std::unique_ptr<CWizzardHandler> m_pHandler;
    std::shared_ptr<CInstLog> m_pEventLog;
};
