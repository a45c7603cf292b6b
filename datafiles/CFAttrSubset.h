#pragma once
// The attribute section (id 100) of a container file: version 2 holds the attribute group's
// stream form, version 1 its older fixed wide form.

#include "datafiles/CFAttrGroup.h"
#include "foundation/CDataContainer.h"

class CFAttrSubset : public CDataContainer {
public:
    static constexpr std::uint16_t kSectionId = 100;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    bool open = false;
    CFAttrGroup group;
};
