#pragma once
// The base of records that must reach the data object owning them (sample-tube, free-space,
// Po and temperature, backfill, equilibration, preparation, dosing and pressure options).

class CCoordSubset;

class CLinkSubsetOptions {
public:
    explicit CLinkSubsetOptions(CCoordSubset* owner) : m_pOwner(owner) {}
    virtual ~CLinkSubsetOptions() { m_pOwner = nullptr; }
    CLinkSubsetOptions(const CLinkSubsetOptions&) = default;
    CLinkSubsetOptions& operator=(const CLinkSubsetOptions&) = default;

    CCoordSubset* GetOwner() const { return m_pOwner; }

private:
    CCoordSubset* m_pOwner;
};
