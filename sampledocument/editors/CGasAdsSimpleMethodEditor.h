#pragma once
// The simple page of a method: the sample's simple page with the method's numbering of the
// samples made from it (next ID, file name, own folder and own numbering).

#include "sampledocument/editors/CGasAdsSimpleSampleEditor.h"

class CGasAdsSimpleMethodEditor : public CGasAdsSimpleSampleEditor {
public:
    CGasAdsSimpleMethodEditor(int templateId, CGasAdsSample* method, CContainer* container);
    ~CGasAdsSimpleMethodEditor() override;
};
