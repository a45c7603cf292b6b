#include "datafiles/CAnalysisSamplesData.h"

#include "datafiles/CSampleBase.h"

#include <algorithm>

CAnalysisSamplesData::CAnalysisSamplesData(std::int32_t count)
    : m_nCount(std::max(0, count)),
      m_Selected(static_cast<size_t>(m_nCount), 0),
      m_Status(static_cast<size_t>(m_nCount), 0),
      m_Samples(static_cast<size_t>(m_nCount)) {}

CAnalysisSamplesData::~CAnalysisSamplesData() = default;

void CAnalysisSamplesData::SetSingleSample(bool single, std::int32_t current) {
    m_bSingleSample = single ? 1 : 0;
    m_nCurrentSample = current;
}

bool CAnalysisSamplesData::Present(std::int32_t index) const {
    if (index < 0 || index >= m_nCount) return false;
    return !m_bSingleSample || index == m_nCurrentSample;
}

bool CAnalysisSamplesData::IsSelected(std::int32_t index) const {
    return Present(index) && m_Selected[static_cast<size_t>(index)] != 0;
}

void CAnalysisSamplesData::SetSelected(std::int32_t index, bool selected) {
    if (Present(index)) m_Selected[static_cast<size_t>(index)] = selected ? 1 : 0;
}

std::int16_t* CAnalysisSamplesData::SelectedFlag(std::int32_t index) {
    return Present(index) ? &m_Selected[static_cast<size_t>(index)] : &m_nDummyFlag;
}

std::uint16_t CAnalysisSamplesData::SampleStatus(std::int32_t index) const {
    return Present(index) ? m_Status[static_cast<size_t>(index)] : 0;
}

void CAnalysisSamplesData::SetSampleStatus(std::int32_t index, std::uint16_t status) {
    if (Present(index)) m_Status[static_cast<size_t>(index)] = status;
}

std::shared_ptr<CSampleBase> CAnalysisSamplesData::Sample(std::int32_t index) const {
    return Present(index) ? m_Samples[static_cast<size_t>(index)].lock() : nullptr;
}

void CAnalysisSamplesData::SetSample(std::int32_t index, const std::shared_ptr<CSampleBase>& sample) {
    if (Present(index)) m_Samples[static_cast<size_t>(index)] = sample;
}
