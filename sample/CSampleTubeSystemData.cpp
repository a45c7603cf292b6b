/*
 * Resets, reads and writes the base volume and the four stem-size tables. The tables are
 * interleaved in the stream: all four values of stem 0 come first, then those of stem 1, then stem
 * 2.
 */
#include "sample/CSampleTubeSystemData.h"

#include "foundation/BinaryStream.h"

namespace {

bool ReadVolume(std::istream& in, DSampleTubeVolume& volume) {
    double value = 0.0;
    if (!ReadLE(in, value)) return false;
    volume.Set(value);
    return true;
}

} // namespace

void CSampleTubeSystemData::Reset() {
    m_baseVolume = DSampleTubeVolume();
    for (Table* table : {&m_firstVolume, &m_secondVolume, &m_firstAddition, &m_secondAddition}) table->fill({});
}

// A version 2 body holds 1 + 3 * 4 = 13 doubles, a version 1 body 1 + 3 * 3 = 10. Reading stops at
// the first failure, with the entries before it already replaced.
bool CSampleTubeSystemData::ReadBody(std::istream& in) {
    const bool withSecond = GetStoredVersion() >= 2;
    if (!ReadVolume(in, m_baseVolume)) return false;
    for (std::size_t i = 0; i < kStemSizes; ++i) {
        if (!ReadVolume(in, m_firstVolume[i])) return false;
        if (withSecond) {
            if (!ReadVolume(in, m_secondVolume[i])) return false;
        } else {
            m_secondVolume[i].Set(0.0);
        }
        if (!ReadVolume(in, m_firstAddition[i]) || !ReadVolume(in, m_secondAddition[i])) return false;
    }
    return in.good();
}

bool CSampleTubeSystemData::WriteBody(std::ostream& out) const {
    WriteLE(out, m_baseVolume.Get());
    // The order inside the loop must stay the same as in ReadBody.
    for (std::size_t i = 0; i < kStemSizes && out.good(); ++i) {
        WriteLE(out, m_firstVolume[i].Get());
        WriteLE(out, m_secondVolume[i].Get());
        WriteLE(out, m_firstAddition[i].Get());
        WriteLE(out, m_secondAddition[i].Get());
    }
    return out.good();
}
