#pragma once
// What a container file needs of the object whose stream form fills a section: its id, its
// measured size, and its stream form in both directions (a data object's container part).

#include <cstdint>
#include <iosfwd>

class ISubsetSection {
public:
    virtual ~ISubsetSection() = default;
    virtual std::uint16_t SectionId() const = 0;
    // Bytes WriteSection will produce (the container file places sections by this size).
    virtual std::uint32_t MeasureSection() = 0;
    virtual bool WriteSection(std::ostream& out) = 0;
    // Reads the stream form; a failing read leaves the object at its defaults.
    virtual bool ReadSection(std::istream& in) = 0;
};
