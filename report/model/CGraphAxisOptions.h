#pragma once
// The stored options of one graph axis that carries a physical quantity: automatic scaling or a
// manual range in that quantity, and a linear or logarithmic scale. The DFT result graph keeps
// one a axis; its editors show each through a CGraphAxisSubEditor (reporteditors/).

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>
#include <functional>
#include <iosfwd>

class CGraphAxisSubEditor;
class CVHFieldContainerBase;

enum ELogLinearAxis : std::int16_t { eLinearAxis = 0, eLogAxis = 1 };

class CGraphAxisOptions : public CDataContainer {
public:
    static constexpr std::uint8_t kVersion = 2;

    // Both limits take the prototype's quantity and value; automatic, linear. No Reset.
    explicit CGraphAxisOptions(const TFormattedNumeric<double>& prototype);
    // Everything but the sub-editor, which belongs to the editor of the original.
    CGraphAxisOptions(const CGraphAxisOptions& other);
    CGraphAxisOptions& operator=(const CGraphAxisOptions& other);
    ~CGraphAxisOptions() override = default;

    // Automatic; the limits to their quantity's lower and upper limit; linear.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) resets the record as a short body does.
    bool ReadFromStream(std::istream& in) override;
    // Flag, minimum, maximum, then (from version 2) the scale.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The sub-editor on controls `baseId` to `baseId` + 6 of `editor`, handed to it and kept
    // as `subEditor`; null while the report editors have not installed their maker.
    CGraphAxisSubEditor* CreateSubEditor(CVHFieldContainerBase& editor, int baseId, bool withScaleChoice);

    std::int16_t autoScale = 1;
    TFormattedNumeric<double> minimum;
    TFormattedNumeric<double> maximum;
    std::int16_t axisScale = eLinearAxis;
    // The last sub-editor made for this record; its editor owns it.
    CGraphAxisSubEditor* subEditor = nullptr;
};

// The scale's label: 3594 linear, 3593 logarithmic, 3433 anything else.
CStr GetLogLinearAxisLabel(int value);

// The member table (empty class label); start-up calls it once.
void RegisterGraphAxisOptionsDescriptor();

// The report editors install who makes a record's sub-editor; answers the maker replaced.
using GraphAxisSubEditorMaker =
    std::function<CGraphAxisSubEditor*(CVHFieldContainerBase& editor, CGraphAxisOptions& options, int baseId,
                                       bool withScaleChoice)>;
GraphAxisSubEditorMaker SetGraphAxisSubEditorMaker(GraphAxisSubEditorMaker maker);
