/*
 * Serialises a model in a fixed order: version byte, header, rhoMin, pressures, grid, kernel. The
 * path overload opens the file and hands its stream to the other overload, so the layout is
 * spelled out once.
 */
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include "foundation/BinaryStream.h"
#include "foundation/CFileSpec.h"
#include "foundation/NumArrayStream.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"

#include <fstream>

bool WriteDFTModelFile(std::ostream& out, std::uint8_t version, const CDFTModelSpecBase& header, double rhoMin,
                       const CNumVector<double>& pressures, const CNumVector<double>& grid, const CNumMatrix& kernel) {
    out.put(static_cast<char>(version));
    header.Write(out, version);
    WriteLE(out, rhoMin);
    WriteDoubleArray(out, pressures);
    WriteDoubleArray(out, grid);
    WriteNumMatrix(out, kernel);
    return out.good();
}

bool WriteDFTModelFile(const CStr& path, std::uint8_t version, const CDFTModelSpecBase& header, double rhoMin,
                       const CNumVector<double>& pressures, const CNumVector<double>& grid, const CNumMatrix& kernel) {
    std::ofstream out(CFileSpec(path).GetSystemPath(), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    WriteDFTModelFile(out, version, header, rhoMin, pressures, grid, kernel);
    // Closing flushes the buffer, so a full disk may show up only here. The fail bit also keeps
    // earlier write errors, which is why the inner call's answer can be dropped.
    out.close();
    return !out.fail();
}
