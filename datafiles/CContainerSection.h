/*
 * Adapts a plain data container to the section interface: measuring, writing and reading all go to
 * the container, while the id is kept here.
 */
#pragma once
// A data container stored as the section `id` of a container file.

#include "datafiles/ISubsetSection.h"
#include "foundation/CDataContainer.h"

class CContainerSection : public ISubsetSection {
public:
    CContainerSection(std::uint16_t id, CDataContainer& container) : m_id(id), m_container(container) {}
    std::uint16_t SectionId() const override { return m_id; }
    std::uint32_t MeasureSection() override { return CDataContainer::GetSerializedSize(m_container); }
    bool WriteSection(std::ostream& out) override { return m_container.WriteToStream(out); }
    bool ReadSection(std::istream& in) override { return m_container.ReadFromStream(in); }

private:
    std::uint16_t m_id;
    // Held by reference, so the container has to outlive this section.
    CDataContainer& m_container;
};
