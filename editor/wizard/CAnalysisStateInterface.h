#pragma once
// The part a running analysis state plays for the analysis header: it performs the four
// actions and decides which samples the prompts offer.

class CAnalysisStateInterface {
public:
    virtual ~CAnalysisStateInterface() = default;
    virtual void OnAction0() {}
    virtual void OnAction1() {}
    virtual void OnAction2() {}
    virtual void OnAction3() {}
    // Whether the sample starts chosen in the action's prompt.
    virtual bool DefaultSampleSelection(int action, int sample) { (void)action; (void)sample; return false; }
    virtual bool ChooseSamplesForAction0() { return true; }
    virtual bool ChooseSamplesForActions1And2() { return true; }
    virtual bool ChooseSamplesForAction3() { return true; }
};
