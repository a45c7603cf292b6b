#pragma once
// A unit window for tests: the wizard's header (the run's analysis header), its button row and
// its page under one entry.

#include "editor/wizard/CWizardFrameBase.h"
#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardHandler.h"
#include "editor/wizard/CWizzardView.h"

#include <memory>

class WizardHeaderFrame : public CWizardFrameBase {
public:
    WizardHeaderFrame(CWizzardHandler* wizard, std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CInstLog> log)
        : wizard(wizard), config(std::move(config)), log(std::move(log)) {
        AddEntry(u"Schedule", 0, 1);
    }
    bool CreateContent() override {
        SetHeaderView(new CWizardHeader(this, config, log));
        SetButtonView(wizard->CreateButtonView(this));
        SelectEntry(0);
        return true;
    }
    CVHFrameInterface* CreateEntryView(int) override { return wizard->CreateView(this); }
    CWizardHeader* Header() { return dynamic_cast<CWizardHeader*>(GetHeaderView()); }

    CWizzardHandler* wizard;
    std::shared_ptr<CInstConfigBase> config;
    std::shared_ptr<CInstLog> log;
};
