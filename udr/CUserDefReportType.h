#pragma once
// The base of the user-defined reports: five part slots, each running one script of the
// report's own script list and keeping its output items in a sub-report; the part enumeration
// and naming over those five sub-reports serve every report kind that has them.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "udr/CUDRSubReport.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CReport;
class CUDRScriptBase;
class CUDRScripts;

inline constexpr int kUDRSlotCount = 5;
using UDRSubReports = std::array<std::shared_ptr<CUDRSubReport>, kUDRSlotCount>;

// The configuration of one part slot.
struct SUDRConfigBase {
    SUDRConfigBase();
    virtual ~SUDRConfigBase();
    SUDRConfigBase(const SUDRConfigBase&) = default;
    SUDRConfigBase& operator=(const SUDRConfigBase&) = default;
    // Not 0 (the defaults), the title text 3062.
    void ResetBase();

    std::int32_t inUse = 0;     // a script is chosen and the slot runs it
    std::int16_t overlays = 0;  // the script receives every data set
    std::int32_t scriptId = 0;  // 0: none
    CStr title;
    std::uint8_t rerun = 0;     // not stored: an interactive run reruns this slot
};

struct SUDRStateBase : NMeta::IsDataContainer {
    explicit SUDRStateBase(std::int32_t scriptMaximum);
    virtual ~SUDRStateBase();
    // The five configurations, index = part slot.
    virtual std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> GetConfigs() const = 0;

    UDRSubReports subReports;
    std::shared_ptr<CUDRScripts> scripts;
};

class CUserDefReportType : public NMeta::IsDataContainer {
public:
    // The job factory a concrete report hands to RunScripts.
    struct SCreateScript {
        virtual ~SCreateScript() = default;
        virtual void CreateScript(std::shared_ptr<CUDRScriptBase>& job, const std::shared_ptr<CUDRSubReport>& output,
                                  const std::shared_ptr<CUDRScripts>& scripts, int slot) = 0;
        virtual void Prepare() {}
    };

    explicit CUserDefReportType(std::shared_ptr<SUDRStateBase> state);
    virtual ~CUserDefReportType();

    const std::shared_ptr<SUDRStateBase>& GetState() const { return m_pState; }
    static int PartSlotCount() { return kUDRSlotCount; }
    // The title of configuration i, text 3062 outside 0 to 4.
    CStr GetSlotTitle(int i) const;
    // Runs the slots in order on the worker; with `interactive` only those asked to rerun. Every
    // error text goes to the report's error list and, all together, to one error dialog. False
    // (message 1770 in the list, nothing run) when Python cannot be used.
    bool RunScripts(CReport* report, bool interactive, SCreateScript& factory);

    static int CountOutputItems(const UDRSubReports& subReports);
    // An empty item (kind 4) for n outside 0 to the count.
    static OutputItemRef GetOutputItem(const UDRSubReports& subReports, int n);
    // The title; with other items of that title, "title (kind)" or "title (kind r)".
    static CStr MakePartName(const UDRSubReports& subReports, int n);

    struct SOwnEntry {
        std::int32_t number = 0;
        CStr text;
    };

protected:
    std::shared_ptr<SUDRStateBase> m_pState;
    std::vector<SOwnEntry> m_OwnList;
};

// Shows the collected error texts of a run of scripts: by default a modeless error dialog over
// the main window. Tests put their own presenter in.
using UDRErrorPresenter = std::function<void(const CStr&)>;
void SetUDRErrorPresenter(UDRErrorPresenter presenter);
void PresentUDRErrors(const CStr& text);

// The member descriptions of the state, its script list and the type; at start-up.
void RegisterUDRDescriptors();
