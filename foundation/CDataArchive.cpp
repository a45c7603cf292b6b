/*
 * Moves raw bytes, flags and flag lists in whichever direction the archive was opened. Each
 * routine tests IsLoading before it asks for a stream, since the wrong kind throws. Errors are
 * kept nowhere but in the held stream, so callers learn of a failed load or store from its state.
 */
#include "foundation/CDataArchive.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

bool CDataArchive::CanRead() const {
    return IsLoading() && GetInputStream().good();
}

bool CDataArchive::IsGood() const {
    return IsLoading() ? GetInputStream().good() : GetOutputStream().good();
}

void CDataArchive::SerializeRaw(void* data, std::size_t n) {
    if (IsLoading())
        GetInputStream().read(static_cast<char*>(data), static_cast<std::streamsize>(n));
    else
        GetOutputStream().write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}

void CDataArchive::SerializeBool(bool& value) {
    if (!IsGood()) return;
    if (IsLoading()) {
        std::uint16_t v = 0;
        // A short read leaves the caller's value as it was.
        if (ReadLE(GetInputStream(), v)) value = v != 0;
    } else {
        WriteLE<std::uint16_t>(GetOutputStream(), value ? 1 : 0);
    }
}

void CDataArchive::SerializeBoolVector(std::vector<bool>& bits) {
    if (IsLoading()) {
        std::istream& in = GetInputStream();
        std::uint32_t count = 0;
        if (!ReadLE(in, count)) return;
        // Two bytes per element must still be there before the vector grows to the count.
        if (auto remaining = RemainingBytes(in); remaining && std::uint64_t{count} * 2 > *remaining) {
            // The product is formed in 64 bits; in 32 bits a count of 2147483648 would wrap to 0
            // and pass.
            in.setstate(std::ios_base::failbit);
            return;
        }
        // Cleared only once the count is accepted, so a rejected count keeps the old contents,
        // while a later failure leaves the elements read so far.
        bits.clear();
        for (std::uint32_t i = 0; i < count && in.good(); ++i) {
            std::uint16_t v = 0;
            if (!ReadLE(in, v)) break;
            bits.push_back(v != 0);
        }
    } else {
        std::ostream& out = GetOutputStream();
        WriteLE(out, static_cast<std::uint32_t>(bits.size()));
        if (!out.good()) return;
        for (bool b : bits) WriteLE<std::uint16_t>(out, b ? 1 : 0);
    }
}

void CDataArchive::SetBad() {
    if (IsLoading())
        GetInputStream().clear(std::ios_base::badbit);
    else
        GetOutputStream().clear(std::ios_base::badbit);
}
