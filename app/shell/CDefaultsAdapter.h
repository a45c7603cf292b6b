#pragma once
// The shell's view of the program's defaults: a CDefaults made for the running program and put
// in force (GetDefaults) for the adapter's lifetime.

#include "app/shell/IAppDefaults.h"

#include <memory>

class CDefaults;

class CDefaultsAdapter : public IAppDefaults {
public:
    // Finds the .INI file of the program (empty: the running one), asking the user when the
    // registry names none.
    explicit CDefaultsAdapter(const CFileSpec& programSpec = CFileSpec());
    ~CDefaultsAdapter() override;
    CDefaultsAdapter(const CDefaultsAdapter&) = delete;
    CDefaultsAdapter& operator=(const CDefaultsAdapter&) = delete;

    bool IsValid() const override;
    CFileSpec GetIniSpec() const override;
    CFileSpec GetIniFolder() const override;
    // The sample template's file, "<program>.SMP" in the .INI folder.
    CFileSpec GetDefaultDocumentSpec() const override;
    void SaveUnitSelections() override;
    void AttachMenu(CVHMenu& menu) override;
    void OnServiceModeTimer() override;

    CDefaults& Defaults() const { return *m_defaults; }

private:
    std::unique_ptr<CDefaults> const m_defaults;
    CDefaults* m_previous;
};
