#pragma once
// Byte-string helpers for the golden vectors of the stream-form tests.

#include <initializer_list>
#include <string>

inline std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}
