/*
 * Resets one font record and moves it to and from a stream: the face, three 32-bit numbers, then
 * nine single bytes. Values are taken as stored, so the owner of the record has to check the
 * ranges.
 */
#include "report/model/SSingleFontData.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

namespace NRSDefaults {

void SSingleFontData::ResetToDefaults() {
    face = u"Microsoft Sans Serif";
    size = 13;
    further = 0;
    angle = 0;
    red = green = blue = 0;
    bold = italic = underline = strikeOut = 0;
    furtherA = 1;
    furtherB = 0;
}

bool SSingleFontData::ReadBody(std::istream& in) {
    face.Read(in);
    ReadLE(in, size);
    ReadLE(in, further);
    ReadLE(in, angle);
    // The sequence is the stored layout and must stay the same as the list in WriteBody.
    for (std::uint8_t* byte : {&red, &green, &blue, &bold, &italic, &underline, &strikeOut, &furtherA, &furtherB})
        ReadLE(in, *byte);
    return in.good();
}

bool SSingleFontData::WriteBody(std::ostream& out) const {
    face.Write(out);
    WriteLE(out, size);
    WriteLE(out, further);
    WriteLE(out, angle);
    for (std::uint8_t byte : {red, green, blue, bold, italic, underline, strikeOut, furtherA, furtherB}) WriteLE(out, byte);
    return out.good();
}

} // namespace NRSDefaults
