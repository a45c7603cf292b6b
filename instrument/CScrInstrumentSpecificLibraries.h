#pragma once
// The step scripts' hook for libraries a unit kind brings along; unit configurations bring none.

class CScrInstrumentSpecificLibraries {
public:
    virtual ~CScrInstrumentSpecificLibraries() = default;
    virtual void LoadInstrumentLibraries() {}
};
