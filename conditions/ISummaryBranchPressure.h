#pragma once
// What the point assignment of a gas-collection pressure table hands the summary report kind:
// the relative pressure of its adsorption (index 0) and desorption (index 1) summary points.
// The summary kind implements it.

class ISummaryBranchPressure {
public:
    virtual ~ISummaryBranchPressure() = default;
    virtual void SetBranchPressure(int index, double value) = 0;
};
