#include "foundation/NumArrayStream.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Rows of a matrix without columns carry no bytes but still cost a row object each; where the
// stream cannot tell what remains they are held to this many.
constexpr std::uint64_t kMaxEmptyRowsUnbounded = 65'536;

bool Refuse(std::istream& in)
{
    in.setstate(std::ios_base::failbit);
    return false;
}

// `count` doubles into `values` (resized); false on a short stream.
bool ReadDoubles(std::istream& in, std::uint32_t count, CNumVector<double>& values)
{
    const std::uint64_t size = std::uint64_t{count} * 8;
    if constexpr (std::endian::native == std::endian::little) {
        // Where the stream tells what remains, the doubles go straight into the array: large
        // grids are read without a second copy or a byte-by-byte assembly.
        if (const std::optional<std::uint64_t> remaining = RemainingBytes(in)) {
            if (size > *remaining) return Refuse(in);
            values.ResizeForOverwrite(count);
            if (count > 0 && !in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(size)))
                return Refuse(in);
            return true;
        }
    }
    std::string bytes;
    if (!ReadBytesBounded(in, std::uint64_t{count} * 8, bytes)) return Refuse(in);
    values.Resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(bytes[std::size_t{i} * 8 + b]);
        values[i] = std::bit_cast<double>(bits);
    }
    return true;
}

void WriteDoubles(std::ostream& out, const CNumVector<double>& values)
{
    for (double v : values) WriteLE(out, v);
}

} // namespace

bool ReadDoubleArray(std::istream& in, CNumVector<double>& array)
{
    std::uint32_t count = 0;
    if (!ReadLE(in, count)) return Refuse(in);
    if (count > kMaxDoubleArrayCount) return Refuse(in);
    CNumVector<double> read;
    if (!ReadDoubles(in, count, read)) return false;
    array = std::move(read);
    return in.good();
}

bool WriteDoubleArray(std::ostream& out, const CNumVector<double>& array)
{
    WriteLE(out, array.GetCount());
    WriteDoubles(out, array);
    return out.good();
}

bool ReadNumMatrix(std::istream& in, CNumMatrix& matrix)
{
    std::uint32_t rows = 0, columns = 0;
    if (!ReadLE(in, rows) || !ReadLE(in, columns)) return Refuse(in);
    if (rows > kMaxNumMatrixRows || columns > kMaxNumMatrixColumns) return Refuse(in);
    const std::uint64_t bytes = std::uint64_t{rows} * columns * 8;
    if (const std::optional<std::uint64_t> remaining = RemainingBytes(in)) {
        // Each row is charged at least one byte, so a header of many empty rows cannot make
        // the row array large out of nothing.
        if (bytes > *remaining || rows > *remaining) return Refuse(in);
    } else if (columns == 0 && rows > kMaxEmptyRowsUnbounded) {
        return Refuse(in);
    }
    if constexpr (std::endian::native == std::endian::little) {
        // The bytes are known to be there: the rows are read straight into a new matrix.
        if (RemainingBytes(in)) {
            CNumMatrix read;
            read.ResizeForOverwrite(rows, columns);
            for (std::uint32_t r = 0; r < rows; ++r)
                if (columns > 0 && !in.read(reinterpret_cast<char*>(read[r].data()), static_cast<std::streamsize>(std::uint64_t{columns} * 8)))
                    return Refuse(in);
            matrix = std::move(read);
            return in.good();
        }
    }
    // Row by row, so that on a stream of unknown length memory follows the bytes that arrive.
    std::vector<CNumVector<double>> read;
    for (std::uint32_t r = 0; r < rows; ++r) {
        CNumVector<double> row;
        if (!ReadDoubles(in, columns, row)) return false;
        read.push_back(std::move(row));
    }
    matrix.Resize(rows, columns);
    for (std::uint32_t r = 0; r < rows; ++r) matrix[r] = std::move(read[r]);
    return in.good();
}

bool WriteNumMatrix(std::ostream& out, const CNumMatrix& matrix)
{
    WriteLE(out, matrix.GetRowCount());
    WriteLE(out, matrix.GetColumnCount());
    for (std::uint32_t r = 0; r < matrix.GetRowCount(); ++r) WriteDoubles(out, matrix[r]);
    return out.good();
}
