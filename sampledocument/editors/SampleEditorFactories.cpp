/*
 * Fills two tables of editor-making lambdas and hands one to CSampleTube and the other to
 * CGasAdsSmpInfo. A section builds its editor by calling through its table and passing itself by
 * reference, and the lambda turns that into the constructor call the editor class needs. The
 * lambdas capture nothing, so they stay valid after the function returns.
 */
#include "sampledocument/editors/SampleEditorFactories.h"

#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/SampleDocument.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CGasAdsDefSmpInfoEditor.h"
#include "sampledocument/editors/CGasAdsSmpInfoEditor.h"
#include "sampledocument/editors/CNoviceSampleTubeEditor.h"
#include "sampledocument/editors/CSampleTubeEditor.h"
#include "sampledocument/editors/CSimpleSmpInfoSubEditor.h"

void InstallSampleSectionEditorFactories() {
    SSampleTubeEditorFactories tube;
    tube.makeEditor = [](CSampleTube& section, CContainer* container) -> CVHEditor* {
        return MakeSampleTubeEditor(section, container);
    };
    tube.makeNoviceSubEditor = [](CSampleTube& section, CVHFieldContainerBase* host, std::int32_t controlId,
                                  const SSampleTubeOwnerLookup& lookup) -> CSubEditor* {
        return new CNoviceSampleTubeEditor(host, &section, controlId, lookup);
    };
    CSampleTube::SetEditorFactories(std::move(tube));

    SSmpInfoEditorFactories info;
    info.makeEditor = [](CGasAdsSmpInfo& section, CContainer* container, CCoordSubset* sample) {
        // A template that does not load answers false before any editor exists, so the container
        // has been given nothing.
        if (!ui::DialogTemplate::Load(res::IDD_SMP_INFORMATION)) return false;
        // The answer carries no pointer to the new editor, and nothing here deletes it. The cast
        // gives null for a sample that is null or of another class, and that null goes on to the
        // constructor.
        new CGasAdsSmpInfoEditor(static_cast<int>(res::IDD_SMP_INFORMATION), &section, container,
                                 dynamic_cast<CGasAdsSample*>(sample));
        return true;
    };
    info.makeDefaultsEditor = [](CGasAdsSmpInfo& section, CContainer* container, CCoordSubset* method,
                                 NewSampleIDControl* numbering) {
        if (!ui::DialogTemplate::Load(res::IDD_SMP_DEFAULTS)) return false;
        new CGasAdsDefSmpInfoEditor(static_cast<int>(res::IDD_SMP_DEFAULTS), numbering, &section, container,
                                    dynamic_cast<CGasAdsSample*>(method));
        return true;
    };
    info.makeSimpleSubEditor = [](CGasAdsSmpInfo& section, CVHEditorBase* simpleEditor) -> CSubEditor* {
        return new CSimpleSmpInfoSubEditor(&section, simpleEditor);
    };
    CGasAdsSmpInfo::SetEditorFactories(std::move(info));
}
