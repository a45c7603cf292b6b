// The collected data of a sample made from an older instrument's record: the instrument header
// from the record, the Po/T section and the pressure table through their own fills.

#include "sampledocument/LegacyCollectedData.h"

#include "adsorptive/CCompressibilityDataContainer.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "resources/ids/GasCollection.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CompanionImport.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <ctime>
#include <string>

namespace {

// Header fields of the gas-data record.
constexpr std::size_t kGdSelector = 144;
// Each name with "Room" is the most bytes its text may take; the others are byte offsets from the
// start of the record.
constexpr std::size_t kGdModel = 148, kGdModelRoom = 32;
constexpr std::size_t kGdSerial = 8381, kGdSerialRoom = 32;
constexpr std::size_t kGdTime1 = 8556, kGdDate1 = 8566, kGdTime2 = 8576, kGdDate2 = 8586;
constexpr std::size_t kGdTimeRoom = 10;
// Header fields of the layout records.
constexpr std::size_t kLayPort = 155;
// The four texts follow each other one room apart: 157, 166, 175 and 184.
constexpr std::size_t kLayTime1 = 157, kLayDate1 = 166, kLayTime2 = 175, kLayDate2 = 184;
constexpr std::size_t kLayTimeRoom = 9;
constexpr std::size_t kLayModel = 201;

// Three letters for each month without separators, so that a position divided by 3 is the month
// counted from 0.
constexpr char kRecordMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Two characters read as atoi would read them.
int RecordField(std::string_view text, std::size_t at) {
    // substr throws when `at` lies beyond the text, so callers check the length first. " 7" and
    // "7/" both give 7, and a field without a leading digit gives 0.
    std::string_view f = text.substr(at, 2);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    int sign = 1;
    if (!f.empty() && (f.front() == '-' || f.front() == '+')) sign = f.front() == '-' ? -1 : 1, f.remove_prefix(1);
    int value = 0;
    for (char c : f) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return sign * value;
}

// Takes the date offset before the time offset; both texts share one room.
std::int64_t RecordTime(legacy::Record record, std::size_t date, std::size_t time, std::size_t room, bool dayFirst) {
    return ParseRecordDateTime(legacy::Narrow(record, date, room), legacy::Narrow(record, time, room), dayFirst);
}

} // namespace

CStr LegacyRecordText(legacy::Record record, std::size_t at, std::size_t room) {
    CStr text;
    text.AssignNarrowString(legacy::Narrow(record, at, room));
    return text;
}

std::int64_t ParseRecordDateTime(std::string_view date, std::string_view time, bool dayFirst) {
    // The last time field starts at 6 and is two characters wide, hence at least 8; the numeric
    // date has the same shape.
    if (time.size() < 8 || date.size() < 8) return 0;
    std::tm tm{};
    int year = 0;
    // A first character above '9' means a month name. The cast keeps bytes from 0x80 up from
    // comparing as negative where char is signed.
    if (static_cast<unsigned char>(date[0]) > '9') {
        if (date.size() < 9) return 0;
        const std::string_view months(kRecordMonths);
        const std::size_t at = months.find(date.substr(0, 3));
        // "Mar" is found at 6, which gives month 2, counted from 0. A name that is not found is
        // taken as January.
        tm.tm_mon = at == std::string_view::npos ? 0 : static_cast<int>(at / 3);
        tm.tm_mday = RecordField(date, 4);
        year = RecordField(date, 7);
    } else {
        year = RecordField(date, 6);
        tm.tm_mday = RecordField(date, dayFirst ? 0 : 3);
        // "07/03/04" gives 3 July 2004 with the month first and 7 March 2004 with the day first.
        // The 1 is taken off because tm_mon counts from 0.
        tm.tm_mon = RecordField(date, dayFirst ? 3 : 0) - 1;
    }
    // tm_year counts from 1900: 98 stays 98 for 1998, 4 becomes 104 for 2004, and 80 is the first
    // year read as 19xx.
    tm.tm_year = year < 80 ? year + 100 : year;
    tm.tm_hour = RecordField(time, 0);
    tm.tm_min = RecordField(time, 3);
    tm.tm_sec = RecordField(time, 6);
    tm.tm_isdst = 0;
    const std::time_t t = std::mktime(&tm);
    // mktime returns -1 for a time it cannot represent, which becomes 0 here too. Fields out of
    // range are not refused: mktime carries them over, so day 32 runs into the next month.
    return t < 0 ? 0 : static_cast<std::int64_t>(t);
}

namespace {

// Resets the header values that the record fills below do not read from their record. The
// companion file's fill does not call it and leaves these values alone.
void RecordCommonHeader(CGasAdsCollectedData& data) {
    data.SetOptionFlag(0);
    data.SetFSFactor(CGasAdsCollectedData::kDefaultFSFactor);
    data.SetNonidealityCorrection(0.0);
    data.SetAuxiliaryText(CStr());
}

// The model and the serial number both receive the same resource text.
void RecordModel(CGasAdsCollectedData& data, unsigned textId) {
    data.SetModelId(CStr(textId));
    data.SetSerialNumber(CStr(textId));
}

// Layout records write their dates month first, unlike the gas-data record, which is read day
// first.
void RecordTimes(CGasAdsCollectedData& data, legacy::Record record) {
    data.SetStartTime(RecordTime(record, kLayDate1, kLayTime1, kLayTimeRoom, false));
    data.SetEndTime(RecordTime(record, kLayDate2, kLayTime2, kLayTimeRoom, false));
}

// The fixed header for entered data. The fills that use it set no start or end time, so those stay
// as they were.
void RecordEntered(CGasAdsCollectedData& data) {
    data.SetModelId(CStr(res::IDS_LEG_ENTERED_MODEL));
    data.SetSerialNumber(CStr(res::IDS_LEG_ENTERED_SERIAL));
    data.SetPortNumber(1);
    data.SetModelCode(0);
    data.SetInstrumentNumber(9);
}

// Relative pressures of a kind-4 record are scaled by the Po: say so when there is none.
void RecordNoteMissingPo(CStr& text, legacy::Record record, const CGasAdsCollectedData& data) {
    // Needs the Po readings to have been imported already. The negated comparison also catches a
    // Po that is NaN. The note is added below any text already there.
    if (legacy::Byte(record, 0) == 4 && !(data.GetPo() > 0.0)) {
        if (!text.IsEmpty()) text += u"\n";
        text += CStr(res::IDS_LEG_NO_CONVERSION_PO);
    }
}

} // namespace

// Sets the whole header before the pressure table is filled, because that fill receives this
// object and can read from it. The Po section is cleared rather than read from the record.
void CGasAdsCollectedData::FillFromGasDataRecord(CStr& text, legacy::Record record) {
    (void)text;
    RecordCommonHeader(*this);
    m_poAndT->ClearForImport();
    SetModelId(LegacyRecordText(record, kGdModel, kGdModelRoom));
    SetSerialNumber(LegacyRecordText(record, kGdSerial, kGdSerialRoom));
    SetPortNumber(1);
    const std::uint16_t selector = legacy::U16(record, kGdSelector);
    // Selectors 0, 1 and 2 give model codes 21, 20 and 19; any other value gives 18.
    SetModelCode(selector == 0 ? 21 : selector == 1 ? 20 : selector == 2 ? 19 : 18);
    SetInstrumentNumber(0);
    SetStartTime(RecordTime(record, kGdDate1, kGdTime1, kGdTimeRoom, true));
    SetEndTime(RecordTime(record, kGdDate2, kGdTime2, kGdTimeRoom, true));
    m_pressureTable->FillFromGasDataRecord(record, *this);
}

// Takes the helium values, the start time and the table from the companion import; no end time,
// port or model code is set here.
void CGasAdsCollectedData::FillFromCompanionFile(CStr& text, const CompanionImport& import) {
    (void)text;
    m_poAndT->SetFromCompanionHelium(import);
    SetModelId(CStr(res::IDS_GC_FLUID_LIBRARY_KIND));
    SetSerialNumber(CStr(u"NIST REFPROP 8.0"));
    SetStartTime(static_cast<std::int64_t>(import.GetAnalysisTime()));
    // The stored table is not the gas model: the fluid library's applies.
    m_compressibility->SetFlag(0);
    m_pressureTable->FillFromCompanionFile(import);
}

void CGasAdsCollectedData::FillFromLayoutARecord(CStr& text, legacy::Record record) {
    RecordCommonHeader(*this);
    // Comes before the missing-Po note, which tests the Po this import leaves behind.
    m_poAndT->ImportPoReadings(record.data(), record.size(), CGasCollPoAndT::kLayoutA);
    RecordModel(*this, res::IDS_LEG_MODEL_LAYOUT_A);
    SetPortNumber(legacy::U16(record, kLayPort));
    const std::uint8_t model = legacy::Byte(record, kLayModel);
    // Byte 2 gives 15 and byte 3 gives 14; every other value gives 16.
    SetModelCode(model == 2 ? 15 : model == 3 ? 14 : 16);
    SetInstrumentNumber(1);
    RecordTimes(*this, record);
    RecordNoteMissingPo(text, record, *this);
    m_pressureTable->FillFromLayoutARecord(record, *this);
}

// Reads Po and pressures exactly as the fill above does, but takes the port, model and instrument
// from the fixed entered header instead of the record.
void CGasAdsCollectedData::FillFromLayoutARecordEntered(CStr& text, legacy::Record record) {
    RecordCommonHeader(*this);
    m_poAndT->ImportPoReadings(record.data(), record.size(), CGasCollPoAndT::kLayoutA);
    RecordEntered(*this);
    RecordNoteMissingPo(text, record, *this);
    m_pressureTable->FillFromLayoutARecord(record, *this);
}

// The record's port number also serves as the instrument number. Po readings are imported through
// the flagged variant, and no note is added about a missing Po.
void CGasAdsCollectedData::FillFromLayoutARecordWithPort(CStr& text, legacy::Record record) {
    (void)text;
    RecordCommonHeader(*this);
    m_poAndT->ImportPoReadingsIfFlagged(record.data(), record.size());
    RecordModel(*this, res::IDS_LEG_MODEL_LAYOUT_AP);
    const std::uint16_t port = legacy::U16(record, kLayPort);
    SetPortNumber(port);
    SetModelCode(17);
    SetInstrumentNumber(port);
    RecordTimes(*this, record);
    m_pressureTable->FillFromLayoutARecordWithPort(record, *this);
}

void CGasAdsCollectedData::FillFromLayoutBRecord(CStr& text, legacy::Record record) {
    RecordCommonHeader(*this);
    m_poAndT->ImportPoReadings(record.data(), record.size(), CGasCollPoAndT::kLayoutB);
    RecordModel(*this, res::IDS_LEG_MODEL_LAYOUT_B);
    SetPortNumber(1);
    // The record's byte is the model code itself here, with no mapping as in layout A.
    SetModelCode(legacy::Byte(record, kLayModel));
    SetInstrumentNumber(1);
    RecordTimes(*this, record);
    RecordNoteMissingPo(text, record, *this);
    m_pressureTable->FillFromLayoutBRecord(record, *this);
}

void CGasAdsCollectedData::FillFromLayoutBRecordEntered(CStr& text, legacy::Record record) {
    RecordCommonHeader(*this);
    m_poAndT->ImportPoReadings(record.data(), record.size(), CGasCollPoAndT::kLayoutB);
    RecordEntered(*this);
    RecordNoteMissingPo(text, record, *this);
    m_pressureTable->FillFromLayoutBRecord(record, *this);
}
