#pragma once
// Hand-made records: little-endian fields appended one by one.

#include "foundation/BinaryStream.h"
#include "foundation/CStr.h"

#include <sstream>
#include <string>

class DegasBytes {
public:
    DegasBytes& u8(std::uint8_t v) { return Put(v); }
    DegasBytes& u16(std::uint16_t v) { return Put(v); }
    DegasBytes& f64(double v) { return Put(v); }
    DegasBytes& text(const CStr& s) {
        std::ostringstream out;
        s.Write(out);
        data += out.str();
        return *this;
    }
    // A fixed narrow field, zero-filled.
    DegasBytes& narrow(const std::string& s, std::size_t n) {
        std::string field = s;
        field.resize(n, '\0');
        data += field;
        return *this;
    }
    DegasBytes& raw(const std::string& s) {
        data += s;
        return *this;
    }

    std::string data;

private:
    template <class T>
    DegasBytes& Put(T v) {
        std::ostringstream out;
        WriteLE(out, v);
        data += out.str();
        return *this;
    }
};

// A row of version 5: soak temperature, the four rates, soak time.
inline std::string RowV5(double soak, double zq, double dv, double hm, double prep, std::uint16_t time) {
    return DegasBytes().u8(5).f64(soak).f64(zq).f64(dv).f64(hm).f64(prep).u16(time).data;
}
