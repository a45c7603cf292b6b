#pragma once
// Hand-made records for the adsorptive tests: little-endian fields appended one by one, and a
// section that stores bytes exactly as given (version byte included).

#include "datafiles/ISubsetSection.h"
#include "foundation/BinaryStream.h"
#include "foundation/CStr.h"

#include <initializer_list>
#include <sstream>
#include <string>

class AdsorptiveBytes {
public:
    AdsorptiveBytes& u8(std::uint8_t v) { return Put(v); }
    AdsorptiveBytes& u16(std::uint16_t v) { return Put(v); }
    AdsorptiveBytes& i16(std::int16_t v) { return Put(v); }
    AdsorptiveBytes& u32(std::uint32_t v) { return Put(v); }
    AdsorptiveBytes& f64(double v) { return Put(v); }
    AdsorptiveBytes& f32(float v) { return Put(v); }
    // A fixed UTF-16 field of n characters, NUL-filled (none when the text fills it).
    AdsorptiveBytes& utf16(const std::u16string& s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) u16(i < s.size() ? s[i] : 0);
        return *this;
    }
    AdsorptiveBytes& text(const CStr& s) {
        std::ostringstream out;
        s.Write(out);
        data += out.str();
        return *this;
    }
    // The older narrow text form: marker, length, the bytes and a zero.
    AdsorptiveBytes& legacyText(const std::string& s) {
        u32(0x05765768).u32(static_cast<std::uint32_t>(s.size()));
        data += s;
        data.push_back('\0');
        return *this;
    }
    // A fixed narrow field, zero-filled.
    AdsorptiveBytes& narrow(const std::string& s, std::size_t n) {
        std::string field = s;
        field.resize(n, '\0');
        data += field;
        return *this;
    }
    // A counted double array.
    AdsorptiveBytes& array(std::initializer_list<double> values) {
        u32(static_cast<std::uint32_t>(values.size()));
        for (double v : values) f64(v);
        return *this;
    }
    AdsorptiveBytes& raw(const std::string& s) {
        data += s;
        return *this;
    }
    std::size_t size() const { return data.size(); }

    std::string data;

private:
    template <class T>
    AdsorptiveBytes& Put(T v) {
        std::ostringstream out;
        WriteLE(out, v);
        data += out.str();
        return *this;
    }
};

class RawSection : public ISubsetSection {
public:
    RawSection(std::uint16_t id, std::string bytes) : id(id), bytes(std::move(bytes)) {}
    std::uint16_t SectionId() const override { return id; }
    std::uint32_t MeasureSection() override { return static_cast<std::uint32_t>(bytes.size()); }
    bool WriteSection(std::ostream& out) override { return bool(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))); }
    bool ReadSection(std::istream&) override { return false; }

    std::uint16_t id;
    std::string bytes;
};
