/*
 * Moves a persistent object between memory and a byte stream. ReadFromStream and WriteToStream
 * wrap the stream in an archive, and the archive's direction steers the rest: Serialize settles
 * the version byte, then SerializeBody picks ReadBody or WriteBody. A failure further down travels
 * back as the archive's bad state, while the two entry points answer from the stream's own state.
 */
#include "foundation/CDataContainer.h"

#include "foundation/CCountSink.h"
#include "foundation/CDataArchive.h"

#include <boost/iostreams/stream.hpp>

#include <istream>
#include <ostream>

CDataContainer::~CDataContainer() = default;

bool CDataContainer::ReadFromStream(std::istream& in) {
    CDataArchive archive(in);
    Serialize(archive, *this);
    return in.good();
}

bool CDataContainer::WriteToStream(std::ostream& out) const {
    CDataArchive archive(out);
    // Storing reads the object only; Serialize takes one reference for both directions.
    Serialize(archive, const_cast<CDataContainer&>(*this));
    return out.good();
}

bool CDataContainer::ReadBody(std::istream& in) {
    (void)in;
    return true;
}

bool CDataContainer::WriteBody(std::ostream& out) const {
    (void)out;
    return true;
}

void CDataContainer::SerializeBody(CDataArchive& archive, std::uint8_t version) {
    (void)version;
    if (archive.CanRead()) {
        if (!ReadBody(archive.GetInputStream())) archive.SetBad();
    } else if (!archive.IsLoading() && archive.IsGood()) {
        if (!WriteBody(archive.GetOutputStream())) archive.SetBad();
    }
}

void CDataContainer::Serialize(CDataArchive& archive, CDataContainer& container) {
    std::uint8_t version = container.GetVersion();
    archive.SerializeRaw(&version, 1);
    if (archive.CanRead()) {
        if (version == 0) {
            archive.SetBad();
            return;
        }
        // Set before SerializeBody runs, since a body reader may ask GetStoredVersion which layout
        // it faces.
        container.storedVersion_ = version;
        if (version > container.GetVersion() && !container.AcceptVersion(version)) {
            archive.SetBad();
            return;
        }
    }
    container.SerializeBody(archive, version);
    // The early returns above skip this reset, which is why a refused version leaves the object's
    // content alone.
    if (archive.IsLoading() && !archive.IsGood()) container.Reset();
}

std::uint32_t CDataContainer::GetSerializedSize(const CDataContainer& container) {
    std::uint64_t counter = 0;
    {
        boost::iostreams::stream<CCountSink> out(CCountSink{counter});
        CDataArchive archive(out);
        Serialize(archive, const_cast<CDataContainer&>(container));
        // The stream buffers its output, so the counter is complete only once this flush has
        // pushed the last bytes into the sink.
        out.flush();
    }
    return static_cast<std::uint32_t>(counter);
}
