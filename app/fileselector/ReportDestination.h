#pragma once
// The report destination a report request carries: what the selector needs of it, made by a
// factory the report model installs over its own destination. Without one the selector keeps
// the chosen path only and shows no destination dialog.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <functional>
#include <memory>

class CVHFormDialog;
namespace ui {
class Window;
}

class IReportDestination {
public:
    virtual ~IReportDestination() = default;
    virtual std::unique_ptr<IReportDestination> Clone() const = 0;
    virtual void SetFilePattern(const CStr& pattern) = 0;
    virtual void SetPath(const CFileSpec& path) = 0;
    virtual CFileSpec GetPath() const = 0;
    // Adds the destination's sub-editor to the selector's dialog.
    virtual void AddSubEditor(CVHFormDialog& dialog) = 0;
    // The destination dialog (the export dialog for kind 9, with `choiceText` added and
    // selected); true when confirmed.
    virtual bool RunDialog(ui::Window* owner, bool severalFiles, bool exportDialog, const CStr& choiceText) = 0;
};

using ReportDestinationFactory = std::function<std::unique_ptr<IReportDestination>()>;
// Answers the factory it replaces.
ReportDestinationFactory SetReportDestinationFactory(ReportDestinationFactory factory);
std::unique_ptr<IReportDestination> MakeReportDestination();
