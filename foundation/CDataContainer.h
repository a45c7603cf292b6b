#pragma once
// The persistent object: on a byte stream one version byte (1 to 255) and a body. A class
// overrides one of three levels: the whole stream (ReadFromStream/WriteToStream), the body on
// the raw stream (ReadBody/WriteBody, the usual case), or the body in both directions through
// an archive (SerializeBody).

#include <cstdint>
#include <functional>
#include <iosfwd>

class CDataArchive;

namespace NMeta {
// Tag base of every persistent class; the member descriptors recognise persistent members by it.
struct IsDataContainer {};
} // namespace NMeta

class CDataContainer : public NMeta::IsDataContainer {
public:
    // Writes (or reads back) what a snapshot keeps of the object.
    using Serializer = std::function<void(CDataArchive&)>;

    CDataContainer() = default;
    // A copy takes the stored version only, never the snapshot serialiser.
    CDataContainer(const CDataContainer& other) : storedVersion_(other.storedVersion_) {}
    CDataContainer& operator=(const CDataContainer& other) {
        storedVersion_ = other.storedVersion_;
        return *this;
    }
    virtual ~CDataContainer();

    virtual void Reset() = 0;
    virtual std::uint8_t GetVersion() const { return 1; }
    // Whether a stored version newer than GetVersion can still be read.
    virtual bool AcceptVersion(std::uint8_t version) const {
        (void)version;
        return false;
    }
    // The whole stream form; true when the stream is still good afterwards.
    virtual bool ReadFromStream(std::istream& in);
    virtual bool WriteToStream(std::ostream& out) const;
    virtual bool ReadBody(std::istream& in);
    virtual bool WriteBody(std::ostream& out) const;
    // Default: ReadBody when loading, WriteBody when storing; false from either fails the
    // archive. `version` is the stored version when loading, the current one when storing.
    virtual void SerializeBody(CDataArchive& archive, std::uint8_t version);

    // The version byte and the body, in the archive's direction. A version byte of 0, or a
    // newer version the class does not accept, fails the archive and leaves the object as it
    // was (a refused version is still kept as the stored version); a stream that fails inside
    // the version byte or the body resets the object.
    static void Serialize(CDataArchive& archive, CDataContainer& container);
    // The bytes Serialize writes for the container, version byte included.
    static std::uint32_t GetSerializedSize(const CDataContainer& container);

    void SetSerializer(Serializer serializer) { serializer_ = std::move(serializer); }
    const Serializer& GetSerializer() const { return serializer_; }

    // The version byte read by the last load (or the current version after a snapshot was
    // taken or restored); 0 before either. Body readers consult it.
    std::uint8_t GetStoredVersion() const { return storedVersion_; }
    void SetStoredVersion(std::uint8_t version) { storedVersion_ = version; }

private:
    Serializer serializer_;
    std::uint8_t storedVersion_ = 0;
};
