#pragma once
// One step of a schedule script. Every step type of a script kind is a prototype in the kind's
// step registry; a stored step is known by its type code, the prototype's index there. The
// virtual operations keep the order every step type is written against.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "schedule/CScrRunSettings.h"

#include <cstdint>
#include <memory>

class CScrAnlMonCtrl;
class CScrSample;
class CScrScriptDVL;
class SScrDataSetList;
namespace ui {
class Dialog;
class Window;
} // namespace ui

class CScrAnlStep : public CDataContainer {
public:
    ~CScrAnlStep() override;
    void Reset() override = 0;

    virtual std::uint16_t GetTypeCode() const = 0;
    virtual std::unique_ptr<CScrAnlStep> Clone() const = 0;
    virtual void PrepareRun(const ScrRunContext& settings);
    virtual bool HasEditor() const;
    // May this step type be inserted before the step at `position` (count: at the end)?
    virtual bool CanInsertAt(std::uint16_t count, const std::unique_ptr<CScrAnlStep>* steps, std::uint16_t position) const;
    // True when the operator pressed OK.
    virtual bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew);
    virtual bool EditAt(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew,
                        const std::unique_ptr<CScrAnlStep>* steps, std::uint16_t position);
    virtual void AttachData(SScrDataSetList& dataSets);
    virtual void DetachData(SScrDataSetList& dataSets);
    // Whether the step's recording data set agrees with the list.
    virtual bool CheckData(const SScrDataSetList& dataSets) const;
    virtual CStr GetDataSetName() const;
    virtual CStr GetTypeName() const = 0;
    virtual CStr GetSummary() const;
    virtual CStr GetDetails() const;
    virtual CStr GetReportText() const;
    virtual bool IsRecordStart() const;
    virtual bool IsRecordStop() const;
    virtual bool IsRepeatStart() const;
    virtual bool IsRepeatStop() const;
    virtual bool IsGroupStart() const;
    virtual bool IsGroupStop() const;
    // The block end that closes this block start; null for every other step.
    virtual std::unique_ptr<CScrAnlStep> CreateBlockEnd() const;
    // How many texts the step adds to the script-wide message numbering.
    virtual std::uint16_t GetMessageCount() const;
    virtual CStr GetMessageText(std::uint16_t n) const;
    virtual CStr GetFieldText(int fieldId) const;
    // A data-entry prompt of the step's own for a value the unit asks for during a run; null
    // means the standard prompt.
    virtual std::unique_ptr<ui::Dialog> CreateRunItem(CScrAnlMonCtrl* observer, std::uint16_t parameterIndex,
                                                      const CStr& caption, const std::shared_ptr<CScrSample>& schedule);
    virtual bool GetWaitSeconds(double* seconds) const;
    virtual bool GetWaitMinutes(double* minutes) const;
    // `messageBase` is the script-wide number of the step's first text.
    virtual void Emit(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets,
                      const ScrRunContext& settings);
    virtual void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) = 0;

    bool IsBlockStart() const { return IsRecordStart() || IsRepeatStart() || IsGroupStart(); }
    bool IsBlockEnd() const { return IsRecordStop() || IsRepeatStop() || IsGroupStop(); }
};
