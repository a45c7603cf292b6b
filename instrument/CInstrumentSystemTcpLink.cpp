// A unit's link settings, read when the unit starts.

#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "link/CCommPhysicalTCP.h"

namespace {

constexpr std::uint32_t kUnitTcpPort = 1040;

// A unit key read and written back; an empty stored value stays empty unless `emptyIsDefault`.
CStr ReadBackUnitKey(CInstConfigBase& config, const char16_t* key, const CStr& defaultText, bool emptyIsDefault) {
    CStr value;
    config.ReadUnitKey(CStr(key), value, defaultText, nullptr, !emptyIsDefault);
    // Writing the value back leaves the key in the unit's settings even when it came from the
    // default.
    config.WriteUnitKey(CStr(key), value);
    return value;
}

} // namespace

// Does nothing without a configuration. With a null tcp the settings are still read and written
// back, and just the link is left alone.
void CInstrumentSystemBase::SetupTcpLink(const CStr& defaultModel, CCommPhysicalTCP* tcp, const CStr& modelOverride) {
    if (!m_pConfig) return;
    CStr model = ReadBackUnitKey(*m_pConfig, u"Model", defaultModel, true);
    // The override is applied after the write-back, so it reaches the link but not the stored
    // Model key.
    if (!modelOverride.IsEmpty()) model = modelOverride;
    const CStr serial = ReadBackUnitKey(*m_pConfig, u"Serial", CStr(u"000"), false);
    const CStr address = ReadBackUnitKey(*m_pConfig, u"TCPAddr", CStr(u"0.0.0.0"), false);
    // Stays the address in use when there are no defaults to read from.
    CStr pcAddress(u"0.0.0.0");
    if (CDefaults* defaults = GetDefaults()) {
        defaults->GetIniFile().GetString(1, CStr(u"PCIP"), pcAddress, 512, CStr(u"0.0.0.0"));
        defaults->GetIniFile().SetString(1, CStr(u"PCIP"), pcAddress);
    }
    if (tcp)
        tcp->SetUnitAddress(model.GetNarrow(), serial.GetNarrow(), address.GetNarrow(), kUnitTcpPort, pcAddress.GetNarrow());
}
