#pragma once
// A unit's diagnostics: the persistent collection of its diagnostic tiles (section 1616 of the
// unit's state file) with observers told, at most once per 100 ms, that something changed.

#include "datafiles/CCoordSubset.h"
#include "foundation/CSoftTimer.h"
#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <memory>
#include <vector>

class CInstConfigBase;
namespace ui {
class DC;
class Menu;
class Window;
}

class CDiagData : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 1616;

    class CObserver {
    public:
        virtual ~CObserver() = default;
        virtual void OnDiagChanged() = 0;
    };

    // One diagnostic tile.
    class CDiag : public CDataContainer {
    public:
        explicit CDiag(CDiagData* owner);
        ~CDiag() override;
        virtual int GetWidth() const { return 0; }
        virtual int GetHeight() const { return 0; }
        virtual void Draw(const ui::Rect& rect, ui::DC& dc) { (void)rect; (void)dc; }
        virtual void ShowMenu(int screenX, int screenY, ui::Window* window) { (void)screenX; (void)screenY; (void)window; }
        virtual void SetValues(const std::vector<double>& values) { (void)values; }
        // Answers whether it was reset (the section is then written).
        virtual bool ResetDiag(bool ask, const CStr& name) { (void)ask; (void)name; return false; }
        CDiagData* GetOwner() const { return m_pOwner; }
        // The tile's context menu (the first popup of menu 3567) while it is up, else null.
        ui::Menu* GetContextMenu() const { return m_pMenu.get(); }

    protected:
        // Pops the context menu up for `window` (its command comes back to it); the reset
        // entry greyed when asked.
        void PopUpMenu(int screenX, int screenY, ui::Window* window, bool greyReset);
        CDiagData* m_pOwner;

    private:
        std::unique_ptr<ui::Menu> m_pMenuBar;
        std::unique_ptr<ui::Menu> m_pMenu;
    };

    // Over the unit's state file (access 3); not read until Reload.
    explicit CDiagData(const std::shared_ptr<CInstConfigBase>& config);
    ~CDiagData() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The unit's state file holds a section of each of the unit's objects (the wizards', the
    // degas controller's run records), each written only by its own: the others may open it too.
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;

    // Takes ownership; answers the index.
    int AddDiag(std::unique_ptr<CDiag> diag);
    int Count() const { return static_cast<int>(m_Diags.size()); }
    CDiag* GetDiag(int i) const;
    int GetWidth(int i) const;
    int GetHeight(int i) const;
    void Draw(int i, const ui::Rect& rect, ui::DC& dc);
    void ShowMenu(int i, int screenX, int screenY, ui::Window* view);
    void SetValues(int i, const std::vector<double>& values);
    // The context menu's reset of the tile shown last.
    void ResetSelected();
    int GetSelected() const { return m_nSelected; }

    // Appended once; told the current state at once.
    void AddObserver(CObserver* observer);
    void RemoveObserver(CObserver* observer);
    // Restarts the 100 ms timer whose expiry tells the observers.
    void StartRefresh() { m_RefreshTimer.Start(100); }
    const CStr& GetName() const { return m_Name; }
    // Writes the section in place and commits the file (when the file is open).
    void SaveSection();

private:
    void NotifyObservers();

    std::vector<std::unique_ptr<CDiag>> m_Diags;
    std::vector<CObserver*> m_Observers;
    int m_nSelected = -1;
    CStr m_Name;
    CSoftTimer m_RefreshTimer;
};

// The tile's frame: a grey rounded rectangle 2 pixels larger on each side, then the tile's own
// in white, both with 3-pixel pens and 17 x 17 corners.
void DrawFrame(const ui::Rect& rect, ui::DC& dc);
