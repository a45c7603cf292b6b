#pragma once
// The pressure options page of the analysis conditions: the two low-pressure dose groups (at
// most one on), the maximum volume increment, the tolerances, the decants and the
// high-pressure delay, which absolute pressures hide.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CGasAdsPressureOpt;
class CVHCheckField;
struct zEvent;

class CGasAdsPressureOptEditor : public CVHEditor {
public:
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::int32_t kFeatureDecants = 1051;
    // Option bit 1: the second group's amount, static and range.
    static constexpr std::uint32_t kOptionSecondGroup = 1;

    CGasAdsPressureOptEditor(int templateId, CGasAdsPressureOpt* section, CContainer* container, bool absolute,
                             std::uint32_t options = kOptionSecondGroup);

    void SetAbsoluteMode(bool absolute);
    std::uint32_t GetLockMask() const { return m_lockMask; }

    int OnFirstGroupClicked(zEvent* = nullptr);
    int OnSecondGroupClicked(zEvent* = nullptr);

private:
    void CreateFields(std::uint32_t options);

    CGasAdsPressureOpt* m_pSection;
    bool m_bAbsolute;
    std::uint32_t m_lockMask = 7;
    CVHCheckField* m_pFirst = nullptr;
    CVHCheckField* m_pVolume = nullptr;
    CVHCheckField* m_pSecond = nullptr;
};
