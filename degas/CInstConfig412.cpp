/*
 * Holds a unit's naming, its way to the configuration dialog and its per-port busy flags, which
 * the close check reads to tell whether a run is under way. Port numbers outside 0 to 5 are
 * ignored by the setters and count as not busy.
 */
#include "degas/CInstConfig412.h"

#include "degas/CUnitConfigDlg.h"

#include "foundation/MessageFormat.h"
#include "resources/ids/DegasUnits.h"

#include <boost/format.hpp>

namespace {

std::function<void(CInstConfig412&)>& ConfigurationOpener() {
    static std::function<void(CInstConfig412&)> opener;
    return opener;
}

} // namespace

CInstConfig412::CInstConfig412(std::uint16_t unitNumber)
    : CInstConfigBase(unitNumber, CStr(u"Dravelin"), CStr(u"Dravelin %d"), kCommandBase) {}

CStr CInstConfig412::GetDisplayName() const {
    return CStr().AssignFormat(FormatFromResource(res::IDS_DVL_DISPLAY_NAME) % static_cast<unsigned>(GetUnitNumberValue()) %
                               GetName());
}

// An opener set by SetConfigurationOpener replaces the dialog for all units, as it is held in one
// static; setting an empty function brings the dialog back.
void CInstConfig412::OpenConfiguration() {
    if (ConfigurationOpener()) ConfigurationOpener()(*this);
    else OpenUnitConfiguration(*this);
}

void CInstConfig412::SetConfigurationOpener(std::function<void(CInstConfig412&)> opener) {
    ConfigurationOpener() = std::move(opener);
}

void CInstConfig412::SetPortBusy(int port) {
    if (port >= 0 && port < kPorts) m_PortBusy[static_cast<std::size_t>(port)] = 1;
}

void CInstConfig412::ClearPortBusy(int port) {
    if (port >= 0 && port < kPorts) m_PortBusy[static_cast<std::size_t>(port)] = 0;
}

bool CInstConfig412::IsPortBusy(int port) const {
    return port >= 0 && port < kPorts && m_PortBusy[static_cast<std::size_t>(port)] != 0;
}

// Answers false only when all six ports are in use.
bool CInstConfig412::HasFreePort() const {
    for (std::uint8_t busy : m_PortBusy)
        if (!busy) return true;
    return false;
}

std::shared_ptr<CInstConfig412> MakeUnitConfiguration(std::uint16_t unitNumber) {
    return std::make_shared<CInstConfig412>(unitNumber);
}
