/*
 * Supplies the behaviour a step type gets when it overrides nothing: it edits nothing, uses no
 * data set, opens or closes no block, adds no texts and reports no wait. Some defaults forward to
 * a simpler virtual, so a type overrides whichever level it needs. Callers can therefore use the
 * fuller form, EditAt or Emit, whatever the step's type.
 */
#include "schedule/CScrAnlStep.h"

#include "platform/ui/Dialog.h"

CScrAnlStep::~CScrAnlStep() = default;

void CScrAnlStep::PrepareRun(const ScrRunContext&) {}
bool CScrAnlStep::HasEditor() const { return false; }
bool CScrAnlStep::CanInsertAt(std::uint16_t, const std::unique_ptr<CScrAnlStep>*, std::uint16_t) const { return true; }
bool CScrAnlStep::Edit(ui::Window*, bool, SScrDataSetList&, bool) { return false; }

// Drops the step array and position; a type whose editing depends on its neighbours overrides this
// instead of Edit.
bool CScrAnlStep::EditAt(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew,
                         const std::unique_ptr<CScrAnlStep>*, std::uint16_t) {
    return Edit(parent, editable, dataSets, isNew);
}

void CScrAnlStep::AttachData(SScrDataSetList&) {}
void CScrAnlStep::DetachData(SScrDataSetList&) {}
bool CScrAnlStep::CheckData(const SScrDataSetList&) const { return true; }
CStr CScrAnlStep::GetDataSetName() const { return {}; }
// GetDetails and GetReportText call this, so overriding it alone changes all three texts.
CStr CScrAnlStep::GetSummary() const { return GetTypeName(); }
CStr CScrAnlStep::GetDetails() const { return GetSummary(); }
CStr CScrAnlStep::GetReportText() const { return GetSummary(); }
bool CScrAnlStep::IsRecordStart() const { return false; }
bool CScrAnlStep::IsRecordStop() const { return false; }
bool CScrAnlStep::IsRepeatStart() const { return false; }
bool CScrAnlStep::IsRepeatStop() const { return false; }
bool CScrAnlStep::IsGroupStart() const { return false; }
bool CScrAnlStep::IsGroupStop() const { return false; }
std::unique_ptr<CScrAnlStep> CScrAnlStep::CreateBlockEnd() const { return nullptr; }
std::uint16_t CScrAnlStep::GetMessageCount() const { return 0; }
CStr CScrAnlStep::GetMessageText(std::uint16_t) const { return {}; }
CStr CScrAnlStep::GetFieldText(int) const { return {}; }

std::unique_ptr<ui::Dialog> CScrAnlStep::CreateRunItem(CScrAnlMonCtrl*, std::uint16_t, const CStr&,
                                                       const std::shared_ptr<CScrSample>&) {
    return nullptr;
}

// On false the output is left unwritten, so the caller must not read it.
bool CScrAnlStep::GetWaitSeconds(double*) const { return false; }
bool CScrAnlStep::GetWaitMinutes(double*) const { return false; }

// Drops only the run settings; a type that needs them overrides this instead of EmitRecords.
void CScrAnlStep::Emit(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets,
                       const ScrRunContext&) {
    EmitRecords(buffer, messageBase, dataSets);
}
