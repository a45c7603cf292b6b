// Fuzz target over what the instrument framework reads from outside: the diagnostics section
// (section 1616 of a unit's state file), dotted unit addresses, and other installations' .INI
// files scanned for a free unit address, the unit's start-up requests 5, 14, 16, 12 and 18 and
// the firmware image's header and the confirm/monitor wizard's section. The first byte chooses
// the reader.

#include "foundation/CFileSpec.h"
#include "instrument/InstallPaths.h"
#include "instrument/startup/CInstInitStartup.h"
#include "link/simulator/CDemoPhysical412.h"
#include "foundation/LogDispatch.h"
#include "instrument/diagnostics/CDiagData.h"
#include "instrument/diagnostics/CManifoldOutgasRateDiag.h"
#include "instrument/diagnostics/CServiceDueDiag.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonType.h"
#include "instrument/CWizConfMonWizard.h"
#include "instrument/CProblemDiagnosticData.h"
#include "platform/sys/TempFiles.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void FuzzDiagnosticsSection(const std::string& bytes) {
    CDiagData data(nullptr);
    // Without a configuration the service diagnostic loads nothing, so the run depends on the
    // input bytes and on no unit settings.
    data.AddDiag(std::make_unique<CServiceDueDiag>(&data, nullptr));
    // The list owns the diagnostic; this pointer stays only to look at its rate after a failed
    // read.
    auto* outgas = new CManifoldOutgasRateDiag(&data, 10.0f);
    data.AddDiag(std::unique_ptr<CDiagData::CDiag>(outgas));
    std::istringstream in(bytes);
    if (!data.ReadFromStream(in)) {
        if (outgas->GetRate() != 0.0f) std::abort();  // a failed read resets
        return;
    }
    // What was read is written back as the same bytes.
    std::ostringstream out;
    // Only as many bytes as were written are compared, so input left over after the section is
    // allowed.
    if (!data.WriteToStream(out) || out.str() != bytes.substr(0, out.str().size())) std::abort();
}

void FuzzAddressText(const std::string& bytes) {
    std::uint32_t address = 0;
    if (!ParseIPv4(CStr::FromUtf8(bytes), address)) return;
    std::uint32_t again = 0;
    // The numbers are compared and not the texts, so an address spelled differently from
    // FormatIPv4's form still passes.
    if (!ParseIPv4(FormatIPv4(address), again) || again != address) std::abort();
}

void FuzzInstallationIni(const std::string& bytes) {
    // The folder is made on the first call and shared by later ones; each run truncates the file,
    // so nothing of a longer earlier input remains.
    static const std::string folder = sys::MakeTempFolder({}, "instrument-fuzz-");
    const std::string path = folder + "dravelin.ini";
    // The unnamed stream closes at the end of this statement, which puts the bytes in the file
    // before it is scanned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const CStr answer = PickFreeUnitAddress({CFileSpec(CStr::FromUtf8(path))}, u"192.168.77.1");
    if (answer.IsEmpty()) return;
    std::uint32_t address = 0;
    // 0xC0A84D00 is 192.168.77.0. An answer has to stay in the network of the address passed in,
    // with a last byte from 2 to 253; an empty answer has already been accepted above.
    if (!ParseIPv4(answer, address) || (address & 0xFFFFFF00u) != 0xC0A84D00u || (address & 0xFFu) < 2 || (address & 0xFFu) > 253)
        std::abort();
}

// Cuts the input or fills it up with zeros to exactly the given size. The request handlers take a
// bare pointer without a length, so a short input must not reach them as it is.
std::vector<std::uint8_t> StartupSized(const std::string& bytes, std::size_t size) {
    std::vector<std::uint8_t> out(size, 0);
    std::memcpy(out.data(), bytes.data(), std::min(size, bytes.size()));
    return out;
}

void FuzzStartupRequests(const std::string& bytes) {
    ScopedMessageLog log;
    // Whatever is posted during the run is dropped. The inner block destroys the start-up object,
    // the link and the unit before the poster is taken away again.
    CCommPhysicalLocalBase::SetPoster([](unsigned, std::intptr_t) {});
    {
        CDemoPhysical412 unit([] { return 1; });
        CCommDataLink link(unit);
        CInstInitStartup startup(&link, nullptr, nullptr);
        // Each request gets the same input from its first byte, cut to its own size, in a buffer
        // that lives until the call returns.
        startup.OnIdentityExtended(StartupSized(bytes, CCommStartupFE::kIdentityExtendedSize).data());
        startup.OnIdentity(StartupSized(bytes, CCommStartupFE::kIdentitySize).data());
        startup.OnIdentityLong(StartupSized(bytes, CCommStartupFE::kIdentityLongSize).data());
        startup.OnReport(StartupSized(bytes, CCommStartupFE::kReportSize).data());
        const std::vector<std::uint8_t> time = StartupSized(bytes, 4);
        // The lowest byte comes first: 78 56 34 12 gives 0x12345678. The top byte is widened
        // before its shift because 128 << 24 does not fit a signed int.
        startup.OnTimeEcho(static_cast<std::uint32_t>(time[0] | time[1] << 8 | time[2] << 16) | static_cast<std::uint32_t>(time[3]) << 24);
        const std::string report = startup.WriteVersionReport();
        // Whatever the replies held, the report has to begin with these 11 characters, line break
        // included.
        if (report.compare(0, 11, "\r\nBackplane") != 0) std::abort();
    }
    CCommPhysicalLocalBase::SetPoster({});
}

void FuzzImageHeader(const std::string& bytes) {
    static const std::string folder = sys::MakeTempFolder({}, "instrument-image-");
    const std::string path = folder + "image.bin";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::array<char, CInstInitStartup::kTextSize> text{};
    const bool read = CInstInitStartup::ReadImageText(CFileSpec(CStr::FromUtf8(path)), text);
    // The text must end inside the array for any file, and a failed read must leave it empty.
    if (text.back() != 0 || (!read && text[0] != 0)) std::abort();
}

// The least a wizard needs to read its section: a confirm-only operation, permission to open and
// no log text on cancelling.
class FuzzWizType : public CWizConfMonType {
public:
    FuzzWizType() : CWizConfMonType({1352, nullptr, 0}, nullptr, nullptr) {}
    std::shared_ptr<CWizConfMonOp> CreateOperation() override { return std::make_shared<NWizConfMon::CWizOpConfirmOnly>(); }
    bool CanOpen() override { return true; }
    CStr GetCancelLogText() override { return {}; }
};

void FuzzWizardSection(const std::string& bytes) {
    CWizConfMonWizard wizard(nullptr, std::make_shared<FuzzWizType>(), nullptr);
    std::istringstream in(bytes);
    const bool read = wizard.ReadFromStream(in);
    // The state is checked before the result of the read, so a rejected section must leave it in
    // range too.
    const int state = wizard.GetRunState();
    if (state < CWizConfMonWizard::Idle || state > CWizConfMonWizard::Failed) std::abort();
    if (!read) return;
    std::ostringstream out;
    // Only the length of the written section is checked, not its content.
    if (!wizard.WriteToStream(out) || out.str().size() != 6) std::abort();
}

// A failed read leaves the texts as they were; what was read writes back and reads again alike.
void FuzzProblemDiagnosticSection(const std::string& bytes) {
    ScopedMessageLog log;  // the object's file does not open: its warning is dropped
    CProblemDiagnosticData data{CFileSpec()};
    std::istringstream in(bytes);
    if (!data.ReadFromStream(in)) {
        // Nothing was put into the texts before the read, so unchanged means empty here.
        for (int i = 0; i < CProblemDiagnosticData::kTexts; ++i)
            if (!data.GetText(i).IsEmpty()) std::abort();
        return;
    }
    std::ostringstream once;
    if (!data.WriteToStream(once)) std::abort();
    CProblemDiagnosticData again{CFileSpec()};
    std::istringstream back(once.str());
    std::ostringstream twice;
    // The first output need not equal the input, so the second output is compared with the first.
    if (!again.ReadFromStream(back) || !again.WriteToStream(twice) || twice.str() != once.str()) std::abort();
    for (int i = 0; i < CProblemDiagnosticData::kTexts; ++i)
        if (again.GetText(i) != data.GetText(i)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The readers get the input without its first byte; an input of that byte alone gives them an
    // empty string.
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 7) {
    case 0: FuzzDiagnosticsSection(bytes); break;
    case 1: FuzzAddressText(bytes); break;
    case 2: FuzzStartupRequests(bytes); break;
    case 3: FuzzImageHeader(bytes); break;
    case 5: FuzzWizardSection(bytes); break;
    case 6: FuzzProblemDiagnosticSection(bytes); break;
    // Only remainder 4 gets here, for example from a first byte of 4 or 11.
    default: FuzzInstallationIni(bytes); break;
    }
    return 0;
}
