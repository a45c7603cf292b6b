#pragma once
// A standard stream over section bytes, reused from one section to the next on a thread:
// constructing a stream caches its locale's facets, which costs as much as reading or composing
// a small section. Each use starts from a new stream's state (flags, width, precision, fill,
// exceptions, tie, the global locale); words a data object stores with iword/pword are not
// reset. A use nested inside another (a data object reading or writing another section while
// its own is open) gets a stream of its own.

#include <ios>
#include <locale>
#include <optional>
#include <streambuf>

template <class Stream>
class TReusedStream {
public:
    explicit TReusedStream(std::streambuf* buffer) {
        SSlot& slot = Slot();
        if (slot.busy) {
            m_stream = &m_own.emplace(buffer);
            return;
        }
        slot.busy = true;
        m_slot = &slot;
        Stream& s = slot.stream;
        s.rdbuf(buffer); // clears the state
        s.exceptions(std::ios::goodbit);
        s.flags(std::ios::skipws | std::ios::dec);
        s.width(0);
        s.precision(6);
        s.fill(s.widen(' '));
        s.tie(nullptr);
        if (s.getloc() != std::locale()) s.imbue(std::locale());
        m_stream = &s;
    }
    ~TReusedStream() {
        if (!m_slot) return;
        // A stream without a buffer is bad: with the exceptions a data object may have asked
        // for, dropping the buffer would throw.
        m_slot->stream.exceptions(std::ios::goodbit);
        m_slot->stream.rdbuf(nullptr);
        m_slot->busy = false;
    }
    TReusedStream(const TReusedStream&) = delete;
    TReusedStream& operator=(const TReusedStream&) = delete;

    Stream& Get() { return *m_stream; }

private:
    struct SSlot {
        Stream stream{nullptr};
        bool busy = false;
    };
    static SSlot& Slot() {
        thread_local SSlot slot;
        return slot;
    }

    SSlot* m_slot = nullptr;
    std::optional<Stream> m_own;
    Stream* m_stream = nullptr;
};
