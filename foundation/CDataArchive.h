#pragma once
// One body routine for both directions: an archive holds either the input stream of a load or
// the output stream of a store, never owning it.

#include <cstddef>
#include <iosfwd>
#include <variant>
#include <vector>

class CDataArchive {
public:
    explicit CDataArchive(std::istream& in) : stream_(&in) {}
    explicit CDataArchive(std::ostream& out) : stream_(&out) {}

    bool IsLoading() const { return stream_.index() == 0; }
    // Loading, and the stream has no error bits.
    bool CanRead() const;
    // The held stream, of either kind, has no error bits.
    bool IsGood() const;

    // Asking for the kind the archive does not hold throws std::bad_variant_access: a
    // programming error, callers test IsLoading first.
    std::istream& GetInputStream() const { return *std::get<0>(stream_); }
    std::ostream& GetOutputStream() const { return *std::get<1>(stream_); }

    // Reads or writes n bytes at `data`, whatever the stream's state.
    void SerializeRaw(void* data, std::size_t n);
    // Two bytes, 0 or 1 written, any nonzero read as true; nothing on a failed stream.
    void SerializeBool(bool& value);
    // A 4-byte count, then each element as in SerializeBool.
    void SerializeBoolVector(std::vector<bool>& bits);
    // Marks the held stream bad (replacing its other state bits).
    void SetBad();

private:
    std::variant<std::istream*, std::ostream*> stream_;
};
