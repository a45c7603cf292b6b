#pragma once
// Makes the views of a unit's event log with the options every view of that log shares.

#include "logging/instlog/NInstLog.h"

#include <bitset>
#include <memory>

// An optional command button of the view, supplied with the factory.
class CInstLogViewCommand {
public:
    virtual ~CInstLogViewCommand() = default;
    virtual void Execute(CInstLogView& view) = 0;
    virtual CStr GetCaption() const = 0;
};

struct SInstLogViewOptions {
    std::shared_ptr<NInstLog::CUnit> configuration;
    std::shared_ptr<CInstLogViewCommand> extraCommand;
    std::bitset<NInstLog::kCategoryCount> available;  // bit 5 also offers the event-number filter
    bool showNumbers = false;
};

class CInstLogViewFactory : public NInstLog::CViewFactory {
public:
    // Every category starts unavailable.
    explicit CInstLogViewFactory(std::shared_ptr<NInstLog::CUnit> configuration);

    CInstLogView* CreateView(const std::shared_ptr<NInstLog::CInstLogBase>& log, ui::Window* parent,
                             const ui::Rect& placement) override;

    // A category outside 0 to 5 is ignored.
    void SetCategoryAvailable(int category, bool on);
    const std::shared_ptr<SInstLogViewOptions>& GetOptions() const { return m_options; }

private:
    std::shared_ptr<SInstLogViewOptions> m_options;
};
