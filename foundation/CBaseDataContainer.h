#pragma once
// A small persistent value nested inside records (paths, attribute descriptors, points): its
// stream form is only its body, without a version byte.

#include "foundation/CDataContainer.h"

#include <iosfwd>

class CBaseDataContainer : public NMeta::IsDataContainer {
public:
    virtual ~CBaseDataContainer();
    virtual void Reset() = 0;
    // DoRead; when it fails the value is reset and false returned.
    virtual bool Read(std::istream& in);
    virtual bool Write(std::ostream& out) const;
    virtual bool DoRead(std::istream& in) = 0;
    virtual bool DoWrite(std::ostream& out) const = 0;
};
