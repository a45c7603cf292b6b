/*
 * Numbers samples: a counter is written into the '~' places of an ID template, and the ID into the
 * '$' of a file name template. FormatNextId and MakeFileName only read the counter, and
 * AdvanceCounter moves it on, so an ID is used first and the counter advanced afterwards.
 * ApplyTypedId works the other way, turning a typed ID into a template and a counter value.
 * ReadBody and WriteBody store the settings.
 */
#include "datafiles/NewSampleIDControl.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <cwctype>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

namespace {

constexpr int kSampleDirectoryKind = 1;

int CountPlaces(const CStr& text) {
    int n = 0;
    for (char16_t c : text.Str())
        if (c == u'~') ++n;
    return n;
}

bool IsDecimalDigit(char16_t c) {
    return std::iswdigit(static_cast<wint_t>(c)) != 0;
}

// The digit's value for the ASCII digits; other decimal digits count as 0, as the C runtime's
// conversion stops at them.
int DigitValue(char16_t c) {
    // -1 marks a decimal digit outside ASCII; both callers raise it to 0.
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

} // namespace

CStr GetSampleFolder() {
    const CFileSubsystem* subsystem = GetFileSubsystem();
    return subsystem ? subsystem->FindDirectoryInfo(kSampleDirectoryKind).GetFolder() : CStr();
}

NewSampleIDControl::NewSampleIDControl(CCoordSubset* parent) : CCoordSubset(parent) {
    Reload();
}

NewSampleIDControl::NewSampleIDControl() {
    Reset();
}

// The base is default-built rather than copied, and fileCounters is not taken over: only the
// settings pass to the copy.
NewSampleIDControl::NewSampleIDControl(const NewSampleIDControl& other) : CCoordSubset() {
    Reset();
    CopySettings(other);
}

NewSampleIDControl::~NewSampleIDControl() = default;

int NewSampleIDControl::ImportFromFile(const CFileSpec& spec, std::int32_t mode) {
    // An import brings in the other file's settings but not its counter, so numbering goes on from
    // where it stood, also when the import fails.
    const std::uint32_t kept = counter;
    const int result = CCoordSubset::ImportFromFile(spec, mode);
    counter = kept;
    return result;
}

void NewSampleIDControl::Reset() {
    counter = 0;
    idTemplate = CStr(u"~~~-~~~");
    fileNameTemplate = CStr(u"$");
    useOwnNumbering = 0;
    useOwnFolder = 0;
    folder = GetSampleFolder();
}

// Version 1 holds fixed-size narrow texts, version 2 has three further texts after the template,
// version 3 has the template alone, and from 4 on all settings are stored. Dropped texts are still
// read, because the stream must stand at the right place for what follows.
bool NewSampleIDControl::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (!ReadLE(in, counter)) return false;
    if (v == 1) {
        CStr skipped;
        idTemplate.ReadNarrowText(in, 9);
        skipped.ReadNarrowText(in, 51);
        skipped.ReadNarrowText(in, 41);
        skipped.ReadNarrowText(in, 41);
    } else {
        idTemplate.Read(in);
        if (v == 2) {
            CStr skipped;
            for (int i = 0; i < 3 && in; ++i) skipped.Read(in);
        }
    }
    if (!in) return false;
    // Settings these versions lack get the same defaults as in Reset.
    if (v < 4) {
        fileNameTemplate = CStr(u"$");
        useOwnNumbering = 0;
        useOwnFolder = 0;
        folder = GetSampleFolder();
        return true;
    }
    fileNameTemplate.Read(in);
    if (!in || !ReadLE(in, useOwnNumbering) || !ReadLE(in, useOwnFolder)) return false;
    folder.Read(in);
    return bool(in);
}

// Writes the layout that ReadBody expects from version 4 on, in the same order; the version itself
// is not written here.
bool NewSampleIDControl::WriteBody(std::ostream& out) const {
    WriteLE(out, counter);
    idTemplate.Write(out);
    fileNameTemplate.Write(out);
    WriteLE(out, useOwnNumbering);
    WriteLE(out, useOwnFolder);
    folder.Write(out);
    return bool(out);
}

// Digits go in from the right, skipping all other characters: counter 1234 in "~~~-~~~" gives
// "001-234". Surplus high digits are dropped, so 12345 in "~~~" gives "345". Padding to the full
// template width guarantees a digit for each place.
CStr NewSampleIDControl::FormatNextId() const {
    std::u16string digits;
    for (std::uint32_t c = counter; c > 0; c /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + c % 10));
    const std::size_t width = idTemplate.Str().size();
    if (digits.size() < width) digits.insert(digits.begin(), width - digits.size(), u'0');
    if (digits.empty()) digits = u"0";

    std::u16string result(idTemplate.Str());
    std::ptrdiff_t d = static_cast<std::ptrdiff_t>(digits.size()) - 1;
    for (std::size_t i = result.size(); i-- > 0;) {
        if (result[i] != u'~') continue;
        result[i] = d >= 0 ? digits[static_cast<std::size_t>(d)] : u'0';
        --d;
    }
    return CStr(std::move(result));
}

void NewSampleIDControl::AdvanceCounter() {
    // 10^k with k the '~' places, saturating: past ten places no 32-bit counter reaches it.
    std::uint64_t limit = 1;
    // "~~~-~~~" has six places, so the limit is 1000000 and advancing from 999999 wraps to 0 with
    // a message. A template without places has limit 1 and wraps every time.
    for (int k = CountPlaces(idTemplate); k > 0 && limit <= std::numeric_limits<std::uint32_t>::max(); --k) limit *= 10;
    // Added in 64 bits, so that the largest 32-bit counter is seen to overflow instead of silently
    // becoming 0.
    const std::uint64_t next = std::uint64_t{counter} + 1;
    if (next >= limit || next > std::numeric_limits<std::uint32_t>::max()) {
        ShowMessageId(res::IDS_SAMPLE_COUNTER_WRAPPED, nullptr, 2);
        counter = 0;
        return;
    }
    counter = static_cast<std::uint32_t>(next);
}

CStr NewSampleIDControl::MakeFileName(const CStr& nameTemplate) const {
    CStr name = nameTemplate.IsEmpty() ? fileNameTemplate : nameTemplate;
    // A template without a place still gets the ID: "Test" becomes "Test $", then "Test 001-234"
    // for counter 1234 and the default ID template.
    if (name.FindChar(u'$') < 0) name += u" $";
    // One pass: an ID that itself holds "$" is not expanded again.
    name.ReplaceFrom(CStr(u"$"), FormatNextId(), 0);
    return name;
}

// A missing own folder only changes the answer, not the setting, so that folder is used again once
// it exists.
CStr NewSampleIDControl::GetFolder() const {
    const CStr sampleFolder = GetSampleFolder();
    if (!useOwnFolder) return sampleFolder;
    if (CFileSpec(folder).DirectoryExists()) return folder;
    LogWarning(CStr(FormatFromResource(res::IDS_OWN_FOLDER_MISSING) % CFileSpec(folder).GetCompactPath(32) %
                    CFileSpec(sampleFolder).GetCompactPath(32)));
    return sampleFolder;
}

void NewSampleIDControl::SelectCounter(const CFileSpec& spec, std::uint32_t value) {
    if (GetParent() && GetParent()->GetFileSpec() == spec) {
        counter = value;
        return;
    }
    // try_emplace keeps the first value stored for a file: calls with 5 and then 9 for the same
    // spec both set the counter to 5.
    counter = fileCounters.try_emplace(spec, value).first->second;
}

void NewSampleIDControl::CopySettings(const NewSampleIDControl& other) {
    if (&other == this) return;
    counter = other.counter;
    idTemplate = other.idTemplate;
    fileNameTemplate = other.fileNameTemplate;
    useOwnNumbering = other.useOwnNumbering;
    useOwnFolder = other.useOwnFolder;
    folder = other.folder;
}

void NewSampleIDControl::ResetFolder() {
    folder = GetSampleFolder();
}

// Three digits anywhere are enough: "12-3" passes and "AB-12" does not.
int NewSampleIDControl::CheckTypedId(const CStr& text) {
    int digits = 0;
    std::uint64_t value = 0;
    for (char16_t c : text.Str()) {
        if (!IsDecimalDigit(c)) continue;
        ++digits;
        value = value * 10 + static_cast<std::uint64_t>(std::max(DigitValue(c), 0));
        // Too large a number gets the same error code as too few digits. Testing after each digit
        // also keeps the 64-bit value from overflowing on a long text.
        if (value > std::numeric_limits<std::uint32_t>::max()) return kErrorFewDigits;
    }
    return digits < 3 ? kErrorFewDigits : 0;
}

bool NewSampleIDControl::ApplyTypedId(const CStr& text) {
    // Besides refusing bad input before anything changes, this check guarantees that the 32-bit
    // sum below cannot overflow.
    if (CheckTypedId(text) != 0) return false;
    std::u16string pattern(text.Str());
    std::uint32_t value = 0;
    // "AB-012" becomes the template "AB-~~~" and the value 12; with the counter at 12,
    // FormatNextId gives the typed ID back.
    for (char16_t& c : pattern) {
        if (!IsDecimalDigit(c)) continue;
        value = value * 10 + static_cast<std::uint32_t>(std::max(DigitValue(c), 0));
        c = u'~';
    }
    SelectCounter(GetFileSpec(), value);
    idTemplate = CStr(std::move(pattern));
    return true;
}

// Stricter than MakeFileName, which would append the missing '$' itself.
int NewSampleIDControl::CheckFileNameTemplate(const CStr& text) {
    return text.FindChar(u'$') < 0 ? kErrorNoIdPlace : 0;
}
