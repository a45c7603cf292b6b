#pragma once
// How a record table stores one element in its raw form: a fixed number of bytes, written
// field by field with the stated widths (never a memory copy of the object).

#include "foundation/BinaryStream.h"

#include <cstddef>
#include <istream>
#include <ostream>

// Class elements that a table stores raw declare their form by specialising this template
// (see TRawContainerElement); other classes have none.
template <class T>
struct TRawElement {};

// Numbers are stored little-endian with their own width.
template <LittleEndianField T>
struct TRawElement<T> {
    static constexpr std::size_t kSize = sizeof(T);
    static void Write(std::ostream& out, const T& value) { WriteLE(out, value); }
    static bool Read(std::istream& in, T& value) { return ReadLE(in, value); }
};

template <class T>
concept HasRawForm = requires { TRawElement<T>::kSize; };

// A small persistent value stored raw: 8 bytes that stood for the object's header and padding
// (written as zeros, skipped on reading), then the value's own stream form of `ValueSize` bytes.
template <class T, std::size_t ValueSize>
struct TRawContainerElement {
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kSize = kHeaderSize + ValueSize;
    static void Write(std::ostream& out, const T& value) {
        WriteLE<std::uint64_t>(out, 0);
        value.DoWrite(out);
    }
    static bool Read(std::istream& in, T& value) {
        std::uint64_t header = 0;
        return ReadLE(in, header) && value.DoRead(in);
    }
};
