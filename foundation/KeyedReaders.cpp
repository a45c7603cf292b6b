#include "foundation/KeyedReaders.h"

#include "foundation/CStr.h"

#include <iomanip>
#include <istream>
#include <limits>

namespace {

constexpr int kKeyMismatch = 3;
constexpr int kStreamFailed = 6;
// The longest word compared with the key.
constexpr int kWordLength = 63;

template <class T>
void ReadKeyed(std::istream& in, const CStr& key, T& value, int& status)
{
    if (status >= kKeyMismatch) return;
    if (in.fail()) {
        status = kStreamFailed;
        return;
    }
    std::string word;
    in >> std::setw(kWordLength) >> word;
    CStr found;
    found.AssignNarrowString(word);
    if (found.CompareNoCase(key) != 0) {
        status = kKeyMismatch;
        return;
    }
    while (in.peek() == ' ' || in.peek() == '\t') in.get();
    in >> value;
    // Reported now rather than by the next call: the last value of a record has no next call.
    if (in.fail()) {
        status = kStreamFailed;
        return;
    }
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

} // namespace

void ReadKeyedInt(std::istream& in, const CStr& key, std::int32_t& value, int& status)
{
    ReadKeyed(in, key, value, status);
}

void ReadKeyedDouble(std::istream& in, const CStr& key, double& value, int& status)
{
    ReadKeyed(in, key, value, status);
}
