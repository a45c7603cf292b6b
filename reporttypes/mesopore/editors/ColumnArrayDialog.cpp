/*
 * Builds the column dialog's title from a resource format and the report's name, and tests whether
 * its template can be made by measuring it.
 */
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"

#include "editor/views/DialogFont.h"
#include "foundation/MessageFormat.h"
#include "reporttypes/surface/editors/EquationEditors.h"

#include <boost/format.hpp>

CStr FormatColumnArrayTitle(const CStr& reportName) {
    CStr title;
    title.AssignFormat(FormatFromResource(GetColumnDialogTitleId()) % reportName);
    return title;
}

bool CanCreateColumnArrayDialog() { return MeasureDialogTemplate(GetColumnDialogTextIdB()).success != 0; }
