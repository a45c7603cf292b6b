/*
 * Keeps one user parameter, loads it from either record version and describes its members for
 * display. Reading fills the members directly, and the stream reader falls back to the defaults
 * when that fails.
 */
#include "sample/CUserParameter.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "resources/ids/Sample.h"

#include <istream>
#include <ostream>

// The qualified name makes plain that this class's own Reset runs; inside a constructor a virtual
// call would not reach a derived one.
CUserParameter::CUserParameter() { CUserParameter::Reset(); }

void CUserParameter::Reset() {
    name = CStr(res::IDS_USER_PARAMETER_DEFAULT_NAME);
    value = 0.0;
    notUsed = 1;
}

bool CUserParameter::ReadFromStream(std::istream& in) {
    if (CDataContainer::ReadFromStream(in)) return true;
    // A body that breaks off after the name would otherwise leave a new name beside an old value.
    Reset();
    return false;
}

// Version 1 keeps the name in a narrow field of 16 bytes; later records use the form that
// WriteBody produces.
bool CUserParameter::ReadBody(std::istream& in) {
    if (GetStoredVersion() < 2)
        name.ReadNarrowText(in, kVersion1NameBytes);
    else
        name.Read(in);
    return ReadLE(in, value) && ReadLE(in, notUsed);
}

bool CUserParameter::WriteBody(std::ostream& out) const {
    name.Write(out);
    WriteLE(out, value);
    WriteLE(out, notUsed);
    return out.good();
}

void RegisterUserParameterDescriptors() {
    RegisterTypeDescriptor<CUserParameter>(
        MakeResourceTextSource(res::IDS_USER_PARAMETER_CLASS),
        {MakeTextMemberEntry(&CUserParameter::name, MakeResourceTextSource(res::IDS_USER_PARAMETER_LABEL_NAME)),
         MakeMemberEntry(&CUserParameter::value, MakeResourceTextSource(res::IDS_USER_PARAMETER_LABEL_VALUE),
                         NMeta::MakeNumberDescriber<double>(14)),
         MakeMemberEntry(&CUserParameter::notUsed, MakeResourceTextSource(res::IDS_USER_PARAMETER_LABEL_NOT_USED),
                         NMeta::MakeNumberDescriber<std::int16_t>(0, NMeta::BoolCodeText))});
}
