#pragma once
// A sink that keeps only the number of bytes written to it: serialised sizes are measured by
// writing to it (boost::iostreams::stream<CCountSink>).

#include <boost/iostreams/categories.hpp>

#include <cstdint>
#include <ios>

class CCountSink {
public:
    using char_type = char;
    using category = boost::iostreams::sink_tag;

    // The counter is the caller's and must outlive the sink.
    explicit CCountSink(std::uint64_t& counter) : counter_(&counter) {}

    std::streamsize write(const char* data, std::streamsize n) {
        (void)data;
        *counter_ += static_cast<std::uint64_t>(n);
        return n;
    }

private:
    std::uint64_t* counter_;
};
