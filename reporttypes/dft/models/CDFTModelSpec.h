#pragma once
// A report's stored choice of DFT model: the model header as a persistent record. Version 2
// holds the texts in the tagged string form, version 1 (read only) in fixed narrow fields.

#include "foundation/CDataContainer.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"

class CDFTModelSpecEdit;
class CModelSpecChangeNotify;
class CVHFieldContainerBase;

class CDFTModelSpec : public CDataContainer, public CDFTModelSpecBase {
public:
    CDFTModelSpec() = default;
    // A fresh record part and a copy of the header.
    CDFTModelSpec(const CDFTModelSpec& other);
    // The header only.
    CDFTModelSpec& operator=(const CDFTModelSpec& other);
    ~CDFTModelSpec() override;

    void Reset() override { CDFTModelSpecBase::Reset(); }
    std::uint8_t GetVersion() const override { return 2; }
    // A refused version, like a short record, leaves the reset header.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The category as reports name it.
    CStr GetCategoryText() const;
    // The model sub-editor over this record, owned by `parent` from then on.
    CDFTModelSpecEdit* AddEditor(CVHFieldContainerBase& parent, int typeId, int geometryId, int geometryLabelId,
                                 int modelId, CModelSpecChangeNotify* observer, bool withTypeList, bool dualModelOnly);
};
