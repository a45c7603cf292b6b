/*
 * Supplies the default answers a report kind may override and keeps the error texts gathered while
 * a report is generated. The Add methods end in AddErrorText, which drops the text while
 * collection is off; AddReportErrorTable later prints what was kept.
 */
#include "report/model/CReport.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

CReport::~CReport() = default;

CStr CReport::GetInteractiveCaption(int index) const {
    (void)index;
    return CStr();
}

bool CReport::EditOptions(ui::Window* parent, CVHEditor* owner) {
    (void)parent;
    (void)owner;
    return false;
}

bool CReport::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)parent;
    (void)argument;
    return false;
}

void CReport::AddScriptResults(SReportResults& results, int sampleIndex) {
    (void)results;
    (void)sampleIndex;
}

std::uint16_t CReport::AddErrorText(const CStr& text) {
    if (m_collectErrors == 0) return 0;
    m_errors.push_back(text);
    return 1;
}

std::uint16_t CReport::AddErrorMessage(unsigned messageId) {
    if (m_collectErrors == 0) return 0;
    return AddErrorText(CStr(messageId));
}

std::uint16_t CReport::AddNoSampleDataError() {
    if (m_collectErrors == 0) return 0;
    // GetClassName is virtual, so the text names the concrete report kind.
    return AddErrorText(CStr(u"1001-  INTERNAL ERROR: No sample data items passed to class ") + GetClassName());
}

std::uint16_t CReport::AddMemoryExhaustedError() {
    // Needs no test of the switch here, because AddErrorText makes it.
    return AddErrorText(u"1002-  INTERNAL: Memory Exhausted Generating This Report");
}

bool CReport::HasErrors() const {
    // A count would not do: AddErrorText also keeps blank texts, and a list holding only those is
    // no error.
    for (const CStr& text : m_errors) {
        if (!text.IsBlank()) return true;
    }
    return false;
}

CReportTableData* CReport::AddReportErrorTable(CReportPageData& page, CReportDataItemBase* anchor) const {
    CReportTableData* table = page.AddTableItem();
    table->SetTitle(GetReportName());
    table->SetRect(MakeItemRect(75, 0, 775, 50), true);
    // The rectangle is set first; the anchor then decides whether the table follows another item
    // or stands free.
    if (anchor != nullptr)
        table->PlaceBelow(anchor, 6);
    else
        table->ResetPlacement();
    table->SetShowColumnHeaders(false);
    auto data = CDataSetColumn::Create();
    // Every kept text gets a row, blank ones included, in the order they were added.
    for (const CStr& text : m_errors) data->AddText(text);
    auto column = table->AddColumn(CStr(), data);
    column->width = 500;
    column->alignment = COLUMN_ALIGN_LEFT;
    return table;
}
