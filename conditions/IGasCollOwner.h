#pragma once
// What the collection side's sections ask of the collected data that owns them (built above
// this folder, which implements it): the gas model in use and whether its data kind is the
// fluid-properties library's (resource text 8621); and what the free-space page asks of it.

#include "foundation/CStr.h"

#include <cstdint>

class CGasCompressibilityBase;
class CGasCollPressTable;
class CPressureTable;

class IGasCollOwner {
public:
    virtual ~IGasCollOwner() = default;
    // Null when the collected data has none.
    virtual const CGasCompressibilityBase* GetActiveCompressibility() const = 0;
    virtual bool IsFluidLibraryDataKind() const = 0;

    // The free-space page (answers of a collected data that says nothing).
    // The system's labels for the entered values (strings 8188 and 8187), with wider labels.
    virtual bool UsesSystemFreeSpaceLabels() const { return false; }
    // The collected data's option shown by check box 11945; null hides nothing but binds nothing.
    virtual std::int16_t* GetNonIdealityFileOption() { return nullptr; }
    // The file that supplies the non-ideality, empty when none does.
    virtual CStr GetNonIdealityFileName() const { return {}; }
    // The sample's adsorptive data want their factor from a file (message 6621 when not chosen).
    virtual bool RequiresFileNonIdeality() const { return false; }
    virtual void SetUsesEnteredNonIdeality(bool) {}
    // Whether the interactive editor may offer the measured free space.
    virtual bool AllowsMeasuredFreeSpace() const { return true; }

    // The Po and temperature pages: tell the collected data's listeners that a value changed,
    // and the measured points whose times the derived Po is checked at (null: none).
    virtual void NotifyListeners() {}
    virtual const CGasCollPressTable* GetGasCollTable() const { return nullptr; }

    // What the fills from older instruments' records ask (a collected data without a Po/T
    // source or a free-space model answers 0 and leaves the doses).
    virtual double GetImportPo() const { return 0.0; }
    // Column 2 of `points` from their columns 3 and 4.
    virtual void ComputeImportDoses(CPressureTable& points, double sampleMass) const {
        (void)points;
        (void)sampleMass;
    }
};
