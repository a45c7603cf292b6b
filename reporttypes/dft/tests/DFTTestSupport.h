/*
 * Builds the input of the DFT tests, either as raw bytes or through the real model file writer.
 * DFTBytes chains fields into one string, which allows layouts the writer would not produce.
 * DFTVector and DFTMatrix turn plain vectors into the numeric types the writer takes, and
 * DFTModelBytes uses them to write a whole model in memory. DFTTempFolder gives a place on disk
 * for tests that need a file path.
 */
#pragma once
// Byte builders and small model files for the DFT tests.

#include "foundation/BinaryStream.h"
#include "foundation/CStr.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Little-endian fields appended one by one.
class DFTBytes {
public:
    // The type of the argument sets the field width, so literals need an explicit type:
    // Put<std::uint16_t>(1) writes two bytes, Put(1) the size of an int.
    template <class T>
    DFTBytes& Put(T value) {
        WriteLE(m_out, value);
        return *this;
    }
    DFTBytes& Byte(std::uint8_t value) {
        m_out.put(static_cast<char>(value));
        return *this;
    }
    DFTBytes& Raw(const std::string& bytes) {
        m_out << bytes;
        return *this;
    }
    // The tagged string form: 0xE0, version 1, byte length, UTF-16 with its zero (none when empty).
    DFTBytes& Text(const std::u16string& text) {
        Byte(0xE0).Put<std::uint16_t>(1);
        // The length counts bytes and includes the closing zero: two characters give 2 * (2 + 1) =
        // 6.
        Put<std::uint32_t>(text.empty() ? 0 : static_cast<std::uint32_t>(2 * (text.size() + 1)));
        if (!text.empty()) {
            for (char16_t c : text) Put<std::uint16_t>(c);
            Put<std::uint16_t>(0);
        }
        return *this;
    }
    // Longer text is cut and shorter text padded with zeros, so text that fills the width has no
    // closing zero.
    DFTBytes& Fixed(const std::string& text, std::size_t width) {
        std::string field = text.substr(0, width);
        field.resize(width, '\0');
        return Raw(field);
    }
    DFTBytes& Doubles(const std::vector<double>& values) {
        Put<std::uint32_t>(static_cast<std::uint32_t>(values.size()));
        for (double v : values) Put(v);
        return *this;
    }
    std::string Str() const { return m_out.str(); }

private:
    std::ostringstream m_out;
};

inline CNumVector<double> DFTVector(const std::vector<double>& values) {
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.data());
}

// The first row sets the number of columns, so no later row may be longer.
inline CNumMatrix DFTMatrix(const std::vector<std::vector<double>>& rows) {
    CNumMatrix m(static_cast<std::uint32_t>(rows.size()), rows.empty() ? 0 : static_cast<std::uint32_t>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) m(r, c) = rows[r][c];
    return m;
}

inline std::string DFTModelBytes(std::uint8_t version, const CDFTModelSpecBase& header, double rhoMin,
                                 const std::vector<double>& pressures, const std::vector<double>& grid,
                                 const std::vector<std::vector<double>>& kernel) {
    std::ostringstream out;
    WriteDFTModelFile(out, version, header, rhoMin, DFTVector(pressures), DFTVector(grid), DFTMatrix(kernel));
    return out.str();
}

// A fresh folder under the system's temporary folder, removed with the object.
class DFTTempFolder {
public:
    DFTTempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "dftXXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~DFTTempFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    DFTTempFolder(const DFTTempFolder&) = delete;
    DFTTempFolder& operator=(const DFTTempFolder&) = delete;

    CStr File(const std::string& name) const { return CStr::FromUtf8((path / name).string()); }

    std::filesystem::path path;
};
