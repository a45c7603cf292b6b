#pragma once
// What the collection side's sections ask of the collected data that owns them (built above
// this folder, which implements it): the gas model in use and whether its data kind is the
// fluid-properties library's (resource text 8621).

class CGasCompressibilityBase;

class IGasCollOwner {
public:
    virtual ~IGasCollOwner() = default;
    // Null when the collected data has none.
    virtual const CGasCompressibilityBase* GetActiveCompressibility() const = 0;
    virtual bool IsFluidLibraryDataKind() const = 0;
};
