/*
 * Keeps the column and plot settings of the method: their defaults, the rules for choosing
 * columns, and the stored form of a plot. Columns 0 and 1 always receive fixed contents, and only
 * columns 2 to 5 are open to choice. A plot extends its base record with one field, which follows
 * the base data in the stream.
 */
#include "reporttypes/micropore/mp/MPRecords.h"

#include "resources/ids/MPReport.h"

void MPColumnArray::Reset() {
    columns = {MP_COL_RADIUS_RANGE,       MP_COL_AVERAGE_RADIUS,       MP_COL_INCREMENTAL_VOLUME,
               MP_COL_CUMULATIVE_VOLUME,  MP_COL_VOLUME_DISTRIBUTION,  MP_COL_INCREMENTAL_AREA};
}

// Appends codes 0 to 6 in order, so in a list that starts empty the position of a name equals its
// code.
void MPColumnArray::GetChoiceNames(std::vector<CStr>& names) const {
    for (unsigned code = MP_COL_NONE; code <= MP_COL_AREA_DISTRIBUTION; ++code)
        names.push_back(CStr(res::IDS_MP_CHOICE_FIRST + code));
}

// Ignores codes outside 0 to 9 and unknown indexes. For columns 0 and 1 a valid code merely
// restores the fixed content.
void MPColumnArray::SetCode(int index, int code) {
    if (code < 0 || code > MP_COL_AVERAGE_RADIUS) return;
    if (index == 0)
        columns[0] = MP_COL_RADIUS_RANGE;
    else if (index == 1)
        columns[1] = MP_COL_AVERAGE_RADIUS;
    else if (index >= 2 && index < static_cast<int>(kColumnCount))
        columns[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(code);
}

int MPColumnArray::GetCode(int index) const {
    return index >= 2 && index < static_cast<int>(kColumnCount) ? columns[static_cast<std::size_t>(index)] : 0;
}

void MPColumnArray::GetColumnChoices(int index, std::vector<CStr>& names) const {
    if (index == 0)
        names.push_back(CStr(res::IDS_MP_CHOICE_RANGE));
    else if (index == 1)
        names.push_back(CStr(res::IDS_MP_CHOICE_AVERAGE));
    else if (index >= 2 && index < static_cast<int>(kColumnCount))
        GetChoiceNames(names);
}

void MPPlotData::Reset() {
    OverlayPlotData::Reset();
    Quantity = MP_OVL_CUMULATIVE_VOLUME;
}

// Quantity is read only from version 2 on; with an older record it keeps the value it had before
// the call.
bool MPPlotData::ReadBody(std::istream& in) {
    if (!OverlayPlotData::ReadBody(in)) return false;
    if (GetStoredVersion() >= 2 && !ReadLE(in, Quantity)) return false;
    return in.good();
}

bool MPPlotData::WriteBody(std::ostream& out) const {
    OverlayPlotData::WriteBody(out);
    WriteLE(out, Quantity);
    return out.good();
}
