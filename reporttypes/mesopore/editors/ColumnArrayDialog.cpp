#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"

#include "editor/views/DialogFont.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

CStr FormatColumnArrayTitle(const CStr& reportName) {
    CStr title;
    title.AssignFormat(FormatFromResource(res::IDS_COLUMN_ARRAY_TITLE) % reportName);
    return title;
}

bool CanCreateColumnArrayDialog() { return MeasureDialogTemplate(res::IDD_COLUMN_ARRAY).success != 0; }
