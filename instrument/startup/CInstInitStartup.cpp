/*
 * Decides whether a unit gets its firmware image and carries the start-up through to a result.
 * Start checks the image and the PC address, then starts supervision; the unit's identity record
 * is compared with the image. A match leads by way of the query to the time exchange, whose echo
 * reports success. A difference leads to a question, the transfer, a run request and a second
 * identification. Failures go to the owner, and m_bAccepted tells the first comparison from the
 * one after a transfer.
 */
#include "instrument/startup/CInstInitStartup.h"

#include "instrument/CInstConfigBase.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "link/Crc16.h"
#include "link/LinkFrame.h"
#include "link/simulator/CSimulateStartupArm.h"

#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/net/LocalAddresses.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/InstrumentStartup.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Identity record (request 14, and the start of request 16).
constexpr std::size_t kIdAction = 0, kIdCheck = 4, kIdCrc = 8, kIdBoot = 12, kIdFirmware = 44, kIdUnitIp = 76, kIdPcIp = 80;
// Extended identity record (request 5).
constexpr std::size_t kExAction = 0, kExPresent = 1, kExFlags = 3, kExQuantity = 5, kExBoot = 17, kExFirmware = 49,
                      kExUnitIp = 81, kExPcIp = 85, kExBoard = 89;

// Bounded by the field size because a text that fills its field has no zero byte after it.
std::size_t StartupTextLength(const char* text, std::size_t size) {
    std::size_t n = 0;
    while (n < size && text[n]) ++n;
    return n;
}

CStr StartupText(const std::uint8_t* field, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(field);
    return CStr().AssignNarrowCount(text, static_cast<int>(StartupTextLength(text, size)));
}

std::string StartupLower(std::string text) {
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string StartupField(const std::uint8_t* record, std::size_t offset, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(record + offset);
    return std::string(text, StartupTextLength(text, size));
}

} // namespace

// The versions are compared as lower-case text, not as numbers: "BootBlock 2.90" sorts before
// "bootblock 3.00", so the image name 5817 becomes 5817-v2. An empty boot text sorts before it
// too. Applying the rule again changes nothing, as the new name is no longer 5817.
CFileSpec ApplyBootBlockRule(const CStr& bootBlockText, const CFileSpec& image) {
    if (StartupLower(std::string(image.GetName().ToUtf8())) != "5817") return image;
    if (StartupLower(bootBlockText.ToUtf8()) >= "bootblock 3.00") return image;
    return CFileSpec(CStr(image.GetFolderPath().Str() + image.GetName().Str() + u"-v2" + image.GetExtension().Str()));
}

std::optional<std::uint16_t> FileCrc16(const CFileSpec& file) {
    std::FILE* f = std::fopen(sys::ResolvePath(file.GetFullPath().ToUtf8()).c_str(), "rb");
    if (!f) return std::nullopt;
    // Carried from block to block, so the block size does not affect the result. An empty file
    // gives 0, which differs from the empty optional of a file that cannot be opened.
    std::uint16_t crc = 0;
    std::uint8_t block[2048];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) crc = Crc16Update(block, n, crc);
    std::fclose(f);
    return crc;
}

bool CompareTrimmed(const char* a, const char* b, std::size_t length) {
    auto trimmed = [length](const char* text) {
        // A null pointer counts as an empty text, and so does a text of blanks. With length 4,
        // "77" equals "77" followed by two blanks.
        std::string s(text ? text : "", text ? StartupTextLength(text, length) : 0);
        const auto first = s.find_first_not_of(' ');
        if (first == std::string::npos) return std::string();
        return s.substr(first, s.find_last_not_of(' ') - first + 1);
    };
    return trimmed(a) == trimmed(b);
}

CInstInitStartup::CInstInitStartup(CCommDataLink* dataLink, std::shared_ptr<CInstConfigBase> config, CCommInstInitBase* owner)
    : CCommStartupFE(dataLink), CInstConfigData(config), m_pOwner(owner), m_pConfig(std::move(config)) {
    m_Confirm.SetCallback([this] { OnConfirmTimer(); });
}

// The timer's callback holds this object's bare pointer, so the timer is stopped before the
// members go.
CInstInitStartup::~CInstInitStartup() { m_Confirm.Stop(); }

void CInstInitStartup::SetPageControls(std::uint16_t addressText, std::uint16_t addressButton, std::uint16_t boardButton) {
    m_uiAddressText = addressText;
    m_uiAddressButton = addressButton;
    m_uiBoardButton = boardButton;
}

// Changes no state of this object and sends nothing to the unit, so a caller must itself skip the
// steps that would follow.
void CInstInitStartup::Fail(unsigned messageId) {
    if (!m_pOwner) return;
    m_pOwner->ReportUnitError(messageId);
    m_pOwner->SetStartupResult(false);
}

bool CInstInitStartup::ReadImageText(const CFileSpec& image, std::array<char, kTextSize>& text) {
    std::FILE* f = std::fopen(sys::ResolvePath(image.GetFullPath().ToUtf8()).c_str(), "rb");
    if (!f) return false;
    bool read = false;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::uint8_t address[4] = {};
    // The text's address is the image's; outside the file it names nothing and the text stays.
    if (size >= 12 && std::fseek(f, 8, SEEK_SET) == 0 && std::fread(address, 1, 4, f) == 4) {
        // Bytes 8 to 11 of the file hold the text's address in the unit's memory. For 0x3E00200
        // the file offset is 0x200, and the file must have at least 0x220 bytes. The sum is taken
        // in 64 bits so that a huge address cannot wrap around and pass the test.
        const std::uint32_t at = ReadLong(address);
        if (at >= kImageBase && static_cast<std::uint64_t>(at - kImageBase) + kTextSize <= static_cast<std::uint64_t>(size) &&
            std::fseek(f, static_cast<long>(at - kImageBase), SEEK_SET) == 0) {
            // Read into a local array first, so that a short read does not leave half a text with
            // the caller.
            std::array<char, kTextSize> bytes{};
            if (std::fread(bytes.data(), 1, kTextSize, f) == kTextSize) {
                text = bytes;
                read = true;
            }
        }
    }
    // Reached after a failed read too, so the text of any file that opened can be used as a C
    // string.
    text.back() = 0;
    std::fclose(f);
    return read;
}

bool CInstInitStartup::IsSimulatedImage(const CFileSpec& image) {
    std::array<char, kTextSize> text{};
    return ReadImageText(image, text) && std::strcmp(text.data(), CSimulateStartupArm::kFirmwareText) == 0;
}

bool CInstInitStartup::RefusesSimulatedImage() {
    // An image whose text cannot be read counts as not simulated and passes here; whether the file
    // opens is tested elsewhere.
    if ((m_pConfig && m_pConfig->IsDemo()) || !IsSimulatedImage(m_ImageSpec)) return false;
    Fail(res::IDS_STARTUP_SIMULATED_IMAGE);
    return true;
}

void CInstInitStartup::Start() {
    m_bAccepted = false;
    m_ImageSpec = m_pConfig ? m_pConfig->GetFirmwareImage() : CFileSpec();
    // Only tests that the file can be read. The value is dropped, as OnIdentity computes it again
    // for the image it finally settles on.
    if (!FileCrc16(m_ImageSpec)) {
        Fail(res::IDS_STARTUP_NO_IMAGE);
        return;
    }
    // Kept for OnIdentityExtended, which recognises the firmware by this text and not by a CRC.
    ReadImageText(m_ImageSpec, m_ImageText);
    // The build places the simulated unit's image where a real unit's belongs until the operator
    // puts the unit's own there; flashing it would leave the unit without its application.
    if (RefusesSimulatedImage()) return;
    // For a real unit, the address under PCIP must be one of this computer's own. A simulated unit
    // needs no such address.
    if (!(m_pConfig && m_pConfig->IsDemo())) {
        CStr pcAddress;
        if (const CDefaults* defaults = GetDefaults())
            defaults->GetIniFile().GetString(CIniFile::SECTION_PRIVATE, CStr(u"PCIP"), pcAddress, 512, CStr());
        if (!net::IsLocalAddress(pcAddress.ToUtf8())) {
            Fail(res::IDS_STARTUP_NOT_LOCAL);
            return;
        }
    }
    StartSupervision();
}

void CInstInitStartup::TakeTexts(const std::uint8_t* bootText, const std::uint8_t* firmwareText) {
    const CStr boot = StartupText(bootText, kTextSize);
    const CStr firmware = StartupText(firmwareText, kTextSize);
    if (m_pConfig) {
        m_pConfig->m_BootBlockText = boot;
        m_pConfig->m_FirmwareText = firmware;
    }
    if (m_pOwner) {
        m_pOwner->ShowBootText(boot);
        m_pOwner->ShowFirmwareText(firmware);
    }
}

// Called once the firmware is known to match. Code 0 asks for the identity again, 1 goes on to the
// query and from there to the time exchange, 2 ends the start-up as failed. For other codes
// nothing is sent.
void CInstInitStartup::ActOnCode(std::uint32_t actionCode) {
    if (m_pOwner) m_pOwner->ShowStatusId(res::IDS_STARTUP_FIRMWARE_MATCHES);
    switch (actionCode) {
    case 0: SendIdentifyRequest(); break;
    case 1: SendQuery(); break;
    case 2: Fail(res::IDS_STARTUP_ACTION_2); break;
    default: break;
    }
}

void CInstInitStartup::OnFirmwareDiffers() {
    // An image has already been transferred since Start, so a difference now means the unit did
    // not keep it. Failing here prevents an endless round of reloading.
    if (m_bAccepted) {
        Fail(res::IDS_STARTUP_IMAGE_NOT_KEPT);
        return;
    }
    // The question waits for the timer, so its modal dialog does not run inside the handler of the
    // unit's record.
    m_Confirm.Start(kConfirmDelay);
}

void CInstInitStartup::OnIdentity(const std::uint8_t* record) {
    std::copy_n(record + kIdUnitIp, 4, m_UnitAddress.begin());
    std::copy_n(record + kIdPcIp, 4, m_PcAddress.begin());
    TakeTexts(record + kIdBoot, record + kIdFirmware);
    // Must come before the CRC and the transfer, which both use m_ImageSpec: a unit with an older
    // boot block is compared with the -v2 file and is also sent that one.
    if (StartupLower(std::string(m_ImageSpec.GetName().ToUtf8())) == "5817")
        m_ImageSpec = ApplyBootBlockRule(StartupText(record + kIdBoot, kTextSize), m_ImageSpec);
    // A zero here skips both the CRC comparison and the operator's question: the image is sent at
    // once.
    if (ReadLong(record + kIdCheck) == 0) {
        OnEnterDone();
        return;
    }
    const std::optional<std::uint16_t> crc = FileCrc16(m_ImageSpec);
    if (!crc) {
        Fail(res::IDS_STARTUP_NO_IMAGE);
        return;
    }
    // The upper 16 bits of the unit's field must be 0 for a match.
    if (ReadLong(record + kIdCrc) == *crc) ActOnCode(ReadLong(record + kIdAction));
    else OnFirmwareDiffers();
}

void CInstInitStartup::OnIdentityLong(const std::uint8_t* record) {
    // The record is the short identity followed by the 2048-byte board block. Both are stored
    // before the serial is checked, so the board view and the version report show the block even
    // of a unit that is then turned down.
    std::copy_n(record, kIdentitySize, m_Identity.begin());
    std::copy_n(record + kIdentitySize, kBoardBlockSize, m_BoardBlock.begin());
    const bool demo = m_pConfig && m_pConfig->IsDemo();
    const std::string configured = m_pConfig ? m_pConfig->GetName().ToUtf8() : std::string();
    // The serial is bytes 28 to 31 of the backplane record. It is compared with the configured
    // unit's name, except for a simulated unit.
    if (!demo && !CompareTrimmed(configured.c_str(), reinterpret_cast<const char*>(m_BoardBlock.data() + 28), 4)) {
        Fail(res::IDS_STARTUP_WRONG_SERIAL);
        return;
    }
    // OnIdentity works on a local copy, so its record stays the same even if m_Identity is
    // overwritten during the calls it makes.
    const std::array<std::uint8_t, kIdentitySize> kept = m_Identity;
    OnIdentity(kept.data());
}

void CInstInitStartup::OnIdentityExtended(const std::uint8_t* record) {
    std::copy_n(record + kExUnitIp, 4, m_UnitAddress.begin());
    std::copy_n(record + kExPcIp, 4, m_PcAddress.begin());
    std::copy_n(record + kExBoard, kBoardBlockSize, m_BoardBlock.begin());
    TakeTexts(record + kExBoot, record + kExFirmware);
    const std::uint8_t flags = record[kExFlags];
    bool fatal = false;
    // Collects the outcome, so that a record with several flags has each of its errors reported
    // but gives only one start-up result.
    auto report = [&](unsigned id, bool isFatal) {
        if (m_pOwner) m_pOwner->ReportUnitError(id);
        fatal = fatal || isFatal;
    };
    if (flags & 0x02) report(res::IDS_STARTUP_FLAG_02, true);
    // This flag counts only up to a quantity of 0x400000; with 0x400001 it is ignored.
    if ((flags & 0x04) && ReadLong(record + kExQuantity) <= 0x400000) report(res::IDS_STARTUP_FLAG_04, true);
    if (flags & 0x08) report(res::IDS_STARTUP_FLAG_08, true);
    // The last two flags are reported as errors, but the start-up goes on.
    if (flags & 0x10) report(res::IDS_STARTUP_FLAG_10, false);
    if (flags & 0x20) report(res::IDS_STARTUP_FLAG_20, false);
    if (fatal) {
        if (m_pOwner) m_pOwner->SetStartupResult(false);
        return;
    }
    if (record[kExPresent] == 0) {
        OnEnterDone();
        return;
    }
    // Compared exactly, case included, up to the first zero byte or 32 characters. This record's
    // action code is a single byte, where the short identity has four.
    const std::string firmware = StartupField(record, kExFirmware, kTextSize);
    if (firmware == std::string(m_ImageText.data(), StartupTextLength(m_ImageText.data(), kTextSize)))
        ActOnCode(record[kExAction]);
    else
        OnFirmwareDiffers();
}

void CInstInitStartup::OnConfirmTimer() {
    if (!m_pOwner) return;
    const CStr question(FormatFromResource(m_pOwner->GetReloadQuestionId()) % m_pOwner->GetDisplayName());
    ui::Window* parent = m_pOwner->GetStartupDialogWindow();
    if (!parent) parent = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    // Preset to the second answer, so the unit is reloaded only if the question really returns the
    // first.
    SLogAnswer answer = kAnswerSecond;
    AskYesNo(answer, question, parent);
    if (AnswerIsFirst(answer)) {
        m_pOwner->ShowStatusId(res::IDS_STARTUP_RELOAD_CONFIRMED);
        SendEnterRequest();
    } else {
        m_pOwner->SetStartupResult(false);
    }
}

void CInstInitStartup::OnEnterDone() {
    // Checked again because this is the last step before the transfer and the image may have
    // changed since Start through the boot block rule. The identity handlers also come here
    // directly, without the operator's question.
    if (RefusesSimulatedImage()) return;
    if (m_pOwner) m_pOwner->ShowStatusId(res::IDS_STARTUP_SENDING_IMAGE);
    OpenFile(m_ImageSpec.GetFullPath(), 1);
}

void CInstInitStartup::OnFileClosed(std::uint8_t, std::uint8_t result) {
    switch (result) {
    case 0:
        if (m_pOwner) m_pOwner->ShowStatusId(res::IDS_STARTUP_RUN_REQUESTED);
        // Set before the run request, so that the identity record that follows is judged as coming
        // from a freshly loaded unit.
        m_bAccepted = true;
        SendRunRequest();
        break;
    case 1: Fail(res::IDS_STARTUP_TRANSFER_1); break;
    case 2: Fail(res::IDS_STARTUP_NO_IMAGE); break;
    case 3: Fail(res::IDS_STARTUP_TRANSFER_3); break;
    case 4: Fail(res::IDS_STARTUP_TRANSFER_4); break;
    default: Fail(res::IDS_STARTUP_TRANSFER_OTHER); break;
    }
}

// A unit that has just been told to run is identified again, which checks that the new image took
// hold.
void CInstInitStartup::OnRunDone() {
    if (m_pOwner) m_pOwner->ShowStatusId(res::IDS_STARTUP_IDENTIFY);
    SendIdentifyRequest();
}

void CInstInitStartup::OnLinkUpIdle() { OnRunDone(); }

void CInstInitStartup::OnReport(const std::uint8_t* r) {
    // The bytes are added as int, at most 5 * 255 = 1275, so the sum is 0 only when all five are
    // 0. Only a report with a count is logged and acknowledged; the time is sent in both cases.
    if (r[0] + r[3] + r[4] + r[14] + r[9] != 0) {
        LogInformation(CStr(FormatFromResource(res::IDS_STARTUP_COUNTERS_1) % unsigned(r[0]) % unsigned(ReadWord(r + 1)) %
                            unsigned(r[3]) % unsigned(r[4]) % ReadLong(r + 5)));
        LogInformation(CStr(FormatFromResource(res::IDS_STARTUP_COUNTERS_2) % unsigned(r[9]) % ReadLong(r + 10) %
                            unsigned(r[14]) % ReadLong(r + 15)));
        SendReportAck();
    }
    SendTime();
}

void CInstInitStartup::OnQueryAnswer(const std::uint8_t*) { SendTime(); }

// The one place where the start-up succeeds. The echoed value becomes the unit's session id before
// the owner hears of it.
void CInstInitStartup::OnTimeEcho(std::uint32_t value) {
    if (m_pConfig) m_pConfig->SetSessionId(value);
    if (m_pOwner) m_pOwner->SetStartupResult(true);
}

bool CInstInitStartup::OnLinkTrouble(unsigned retryCount) { return m_pOwner && m_pOwner->OnLinkTrouble(retryCount); }

// Until an identity record has filled the block it is all zeros, and the report then shows version
// 0 and empty texts.
std::string CInstInitStartup::WriteVersionReport() const {
    const std::uint8_t* b = m_BoardBlock.data();
    std::string out = "\r\nBackplane\r\n";
    auto line = [&out](const char* label, const std::string& value) { out += label + value + "\r\n"; };
    line("   Version:  ", std::to_string(b[0]));
    line("   Date:     ", StartupField(b, 1, 6));
    line("   Part #:   ", StartupField(b, 7, 15));
    line("   Revision: ", StartupField(b, 22, 2));
    line("   Model #:  ", StartupField(b, 24, 4));
    line("   Serial #: ", StartupField(b, 28, 4));
    line("   App info: ", StartupField(b, 32, 96));
    for (int n = 1; n <= 15; ++n) {
        // Record 0 is the backplane, so slot 1 starts at byte 128 and slot 15 at byte 1920.
        const std::uint8_t* s = b + 128 * n;
        out += "\r\nSlot " + std::to_string(n) + "\r\n";
        char number[32];
        line("   Version:    ", std::to_string(s[0]));
        line("   Date:       ", StartupField(s, 1, 6));
        line("   Part #:     ", StartupField(s, 7, 15));
        line("   Revision:   ", StartupField(s, 22, 2));
        std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(ReadLong(s + 24)));
        line("   Base Addr:  ", number);
        std::snprintf(number, sizeof number, "0x%02X", static_cast<unsigned>(s[28]));
        line("   Block Size: ", number);
        line("   App info:   ", StartupField(s, 29, 99));
    }
    return out;
}
