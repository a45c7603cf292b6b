/*
 * Turns the status text of a file into a number. FileStatusOf first checks that the text holds a
 * number at all, ConvertSampleStatus then maps the two porosimetry spellings, and LeadingInteger
 * parses everything else. The name rows are one shared, changeable table.
 */
#include "datafiles/SampleStatus.h"

std::vector<SSampleStatusName>& SampleStatusNames() {
    static std::vector<SSampleStatusName> rows = {
        {1505, 0, {}}, {1506, 1, {}}, {1514, 16, {}}, {1507, 2, {}}, {1508, 4, {}},
        {1510, 32, {}}, {1511, 64, {}}, {1509, 8, {}}, {0, -1, {}},
    };
    return rows;
}

int LeadingInteger(const CStr& text) {
    const std::u16string& s = text.Str();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    long long value = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        value = value * 10 + (s[i] - u'0');
        // Parking the value just above the int range keeps long inputs from overflowing: each
        // further digit lands here again. "-9999999999" ends as -2147483648, while the positive
        // form is cut to 2147483647 below.
        if (value > 0x7FFFFFFFLL) value = 0x80000000LL; // saturate like the C runtime's clamp
    }
    if (negative) value = -value;
    if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
    return static_cast<int>(value);
}

int ConvertSampleStatus(const CStr& applicationName, const CStr& statusText) {
    const bool porosimetry = (!applicationName.IsEmpty() && applicationName.GetAt(0) == u'9') ||
                             applicationName == u"Ostrivane Hg Porosimetry";
    // Only the bare two characters match; " 16" falls through and gives 16.
    if (porosimetry && statusText.GetLength() == 2) {
        if (statusText == u"16") return 256;
        if (statusText == u"32") return 512;
    }
    return LeadingInteger(statusText);
}

int FileStatusOf(const CStr& applicationName, const CStr& statusText) {
    const std::u16string& s = statusText.Str();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
    // LeadingInteger answers 0 both for "0" and for no number, so the digit is looked for here.
    if (i >= s.size() || s[i] < u'0' || s[i] > u'9') return 8;
    return ConvertSampleStatus(applicationName, statusText);
}
