/*
 * Holds the settings of an outgas or leak measurement, stores them, describes them and turns them
 * into script records. ReadBody and WriteBody share one fixed field order. The data-set name is
 * also the step's one message, while the measure record refers to the set by its index in the
 * shared list, so the set should be in the list before EmitRecords runs.
 */
#include "schedule/steps/CScrDVLMeasureOutgasLeakBase.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeakBaseEditor.h"
#include "schedule/steps/SaturatingConversion.h"

#include <istream>
#include <ostream>

void CScrDVLMeasureOutgasLeakBase::Reset() {
    option = 0;
    source = 0;
    duration = DOutgasDuration();
    dataSetName = u"Outgas Data";
}

bool CScrDVLMeasureOutgasLeakBase::ReadBody(std::istream& in) {
    // Reading stops at the first field that fails, and the fields already read keep their new
    // values.
    if (!(ReadFlag(in, option) && ReadFlag(in, source) && ReadNumber(in, duration))) return false;
    dataSetName.Read(in);
    return in.good();
}

bool CScrDVLMeasureOutgasLeakBase::WriteBody(std::ostream& out) const {
    WriteFlag(out, option);
    WriteFlag(out, source);
    WriteNumber(out, duration);
    dataSetName.Write(out);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLMeasureOutgasLeakBase::Clone() const {
    return std::make_unique<CScrDVLMeasureOutgasLeakBase>(*this);
}

CStr CScrDVLMeasureOutgasLeakBase::GetTypeName() const { return CStr(res::IDS_STEP_MEASURE_OUTGAS); }

CStr CScrDVLMeasureOutgasLeakBase::GetDetails() const {
    return FormatText(res::IDS_OUTGAS_DETAILS_FMT,
                      {dataSetName, CStr(source != 0 ? res::IDS_SOURCE_GAUGE : res::IDS_SOURCE_TRANSDUCER),
                       duration.Format(), option != 0 ? CStr(res::IDS_OUTGAS_OPTION) : CStr()});
}

CStr CScrDVLMeasureOutgasLeakBase::GetMessageText(std::uint16_t n) const { return n == 0 ? dataSetName : CStr(); }

// Writes three records in order: the number of data sets, the set's index with its parameter
// count, then the measurement itself. A name that is not in the list is declared with 0
// parameters.
void CScrDVLMeasureOutgasLeakBase::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList& dataSets) {
    const std::uint16_t index = dataSets.IndexOf(dataSetName);
    const SScrDataSet* set = dataSets.Find(dataSetName);
    buffer.WriteSingle(dataSets.GetCount());
    buffer.WritePair(index, set != nullptr ? set->GetParameterCount() : std::uint16_t{0});
    TRecordPayload<CScrScriptDVL::kMeasureSize> payload;
    payload.Flag(option);
    payload.Flag(source);
    // The record takes the duration in thousandths of the step's unit, so 2.5 is sent as 2500.
    payload.U32(SaturateToU32(duration.Get() * 1000.0));
    payload.U32(index);
    buffer.WriteMeasure(payload.data());
}

bool CScrDVLMeasureOutgasLeakBase::Edit(ui::Window* parent, bool editable, SScrDataSetList&, bool) {
    CScrDVLMeasureOutgasLeakBaseEditor editor(parent, *this, editable);
    return editor.RunModal();
}
