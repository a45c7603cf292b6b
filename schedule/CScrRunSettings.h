#pragma once
// What a run hands to its steps while they prepare and compile: the unit's settings, shared
// with the wizard that runs the script. The unit's own settings record derives from this base;
// no step type reads it yet, so a run may pass none.

#include <memory>

class CScrRunSettings {
public:
    virtual ~CScrRunSettings() = default;
};

using ScrRunContext = std::shared_ptr<CScrRunSettings>;
