#pragma once
// The next sample ID as the user types it: at least 3 digits, which become the counter, while
// the ID with each digit replaced by '~' becomes the ID template.

#include "editor/fields/CVHTextEditField.h"

class NewSampleIDControl;

class CSampleSeqEditField : public CVHTextEditField {
public:
    CSampleSeqEditField(int controlId, NewSampleIDControl* control);

    bool CommitChange() override;
    // Shows the ID the counter gives now and checks it.
    void LoadControl() override;
    int Validate() override;
    void SetErrorText(int code) override;

private:
    NewSampleIDControl* m_pControl;
};
