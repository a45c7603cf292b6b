#pragma once
// The names of the 17 signals of a selective-adsorption set-up (options menu command 1106),
// section "Selective Adsorption" of the defaults' .INI file.

#include "editor/fields/CMessageFormDlg.h"

#include <cstdint>
#include <vector>

struct SSelectiveAdsSignal {
    CStr key;
    CStr aliasKey;
    CStr defaultValue;
    CStr value;
    CStr kind;
    std::uint8_t flag = 0;
};

// The signals in their fixed order, with their keys, defaults, kinds and flags.
const std::vector<SSelectiveAdsSignal>& SelectiveAdsSignalTable();
// "Selective Adsorption".
const CStr& SelectiveAdsSection();

class CSelectiveAdsSignalList {
public:
    // Mode 0 reads and writes the keys; mode 1 reads the alias keys and writes nothing.
    void Load(std::uint8_t mode);
    void Save() const;
    std::vector<SSelectiveAdsSignal>& Signals() { return m_Signals; }

private:
    std::vector<SSelectiveAdsSignal> m_Signals;
    std::uint8_t m_nMode = 0;
};

class CSelectiveAdsSignalEditor : public CMessageFormDlg {
public:
    static constexpr int kTemplate = 1386;
    static constexpr int kFirstValue = 600;
    static constexpr int kFirstKey = 700;

    // Builds the dialog under the main window and runs it modally at once.
    CSelectiveAdsSignalEditor();
    ~CSelectiveAdsSignalEditor() override;

    // The keys go into the statics 700 + i once the fields are attached.
    bool AttachFields() override;
    bool CanOk() override;

private:
    CSelectiveAdsSignalList m_List;
};
