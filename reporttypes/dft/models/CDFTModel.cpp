#include "reporttypes/dft/models/CDFTModel.h"

#include "foundation/BinaryStream.h"
#include "foundation/CFileSpec.h"
#include "foundation/CInterpolationTable.h"
#include "foundation/NumArrayStream.h"

#include <algorithm>
#include <cmath>
#include <fstream>

CDFTModel::CDFTModel(const CStr& modelFile) {
    m_header.m_modelFile = modelFile;
    std::ifstream in;
    if (!modelFile.IsEmpty()) in.open(CFileSpec(modelFile).GetSystemPath(), std::ios::binary);
    // An ifstream knows its length: every count below is checked against the bytes left before
    // anything is allocated.
    Read(in);
}

CDFTModel::CDFTModel(std::istream& in) { Read(in); }

void CDFTModel::Read(std::istream& in) {
    if (in) {
        char version = 0;
        if (in.get(version)) m_header.m_headerRead = m_header.Read(in, static_cast<std::uint8_t>(version));
        double rhoMin = 0.0;
        if (in && ReadLE(in, rhoMin)) m_rhoMin = rhoMin;
        if (in) ReadDoubleArray(in, m_pressures);
        if (in) ReadDoubleArray(in, m_grid);
        if (in) ReadNumMatrix(in, m_kernel);
    }
    const bool sizesAgree = m_pressures.GetCount() == m_kernel.GetRowCount()
                            && m_grid.GetCount() == m_kernel.GetColumnCount();
    m_status = !in.fail() && sizesAgree && AllFinite() ? eUsable : eBadFile;
    m_amounts.Resize(0);
    m_amounts.Resize(m_pressures.GetCount());
}

bool CDFTModel::AllFinite() const {
    // A damaged model file: one value that is not a number spoils every fit made with it.
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::isfinite(m_rhoMin) || !std::all_of(m_pressures.begin(), m_pressures.end(), finite)
        || !std::all_of(m_grid.begin(), m_grid.end(), finite))
        return false;
    for (std::uint32_t r = 0; r < m_kernel.GetRowCount(); ++r)
        for (std::uint32_t c = 0; c < m_kernel.GetColumnCount(); ++c)
            if (!std::isfinite(m_kernel(r, c))) return false;
    return true;
}

std::int32_t CDFTModel::GetGeometry(std::uint32_t column) const {
    (void)column;
    return m_header.m_geometry;
}

std::int32_t CDFTModel::MatchIsotherm(const std::vector<double>& pressures, const std::vector<double>& amounts) {
    // A kernel that was not read has no consistent sizes to match.
    if (m_status != eUsable) return m_status;
    const std::size_t points = std::min(pressures.size(), amounts.size());
    if (points == 0) return m_status = eNoMatch;
    // A measured value that is not a number leaves no isotherm to interpolate: as none at all.
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::all_of(pressures.begin(), pressures.begin() + static_cast<std::ptrdiff_t>(points), finite)
        || !std::all_of(amounts.begin(), amounts.begin() + static_cast<std::ptrdiff_t>(points), finite))
        return m_status = eNoMatch;

    CInterpolationTable spline(static_cast<std::uint32_t>(points), pressures.data(), amounts.data(),
                               CInterpolationTable::Spline);
    const double low = pressures.front();
    const double high = pressures[points - 1];
    const std::uint32_t nP = m_pressures.GetCount();
    const std::uint32_t nW = m_grid.GetCount();

    m_rowCount = 0;
    m_firstRow = nP - 1;
    m_lastRow = 0;
    m_rowMask.assign(nP, 0);
    for (std::uint32_t i = 0; i < nP; ++i) {
        const double p = m_pressures[i];
        if (low <= p && p <= high) {
            m_amounts[i] = spline.Evaluate(p);
            m_rowMask[i] = 1;
            ++m_rowCount;
            m_lastRow = i;
            m_firstRow = std::min(m_firstRow, i);
        } else {
            m_amounts[i] = 0.0;
        }
    }
    if (m_rowCount == 0 || m_rowMask.size() != nP || nW == 0) return m_status = eNoMatch;

    if (GetCategory() == 1) {
        m_columnMask.assign(nW, 1);
        m_firstColumn = 0;
        m_lastColumn = static_cast<std::int32_t>(nW - 1);
        m_usedColumns = nW;
        return m_status;
    }

    // A pore already filled at the lowest measured pressure cannot be told apart from smaller
    // ones; one not yet filled at the highest ends the resolvable range.
    m_firstColumn = 0;
    m_lastColumn = static_cast<std::int32_t>(nW - 1);
    for (std::uint32_t j = 0; j < nW; ++j) {
        if (GetVolumeKernel(m_firstRow, j) >= m_rhoMin) m_firstColumn = static_cast<std::int32_t>(j + 1);
        if (GetVolumeKernel(m_lastRow, j) < m_rhoMin) {
            m_lastColumn = static_cast<std::int32_t>(j) - 1;
            break;
        }
    }
    if (m_lastColumn < 0) m_lastColumn = 0;
    if (m_firstRow == 0) m_firstColumn = 0;
    if (m_firstColumn == m_lastColumn) {
        if (m_firstColumn > 0)
            --m_firstColumn;
        else if (m_lastColumn < static_cast<std::int32_t>(nW - 1))
            ++m_lastColumn;
    }
    BuildColumnMask(nW);

    if (m_usedColumns < 2 || m_lastColumn <= m_firstColumn || m_lastColumn > static_cast<std::int64_t>(m_usedColumns)
        || m_firstColumn < 0 || m_lastColumn < 1)
        return m_status = eNoMatch;
    return m_status;
}
