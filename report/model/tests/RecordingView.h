#pragma once
// Test observer: keeps every code it is told, in order.

#include "report/model/TUpdateDataBase.h"

#include <cstdint>
#include <functional>
#include <vector>

template <class T>
class RecordingView : public TUpdateViewBase<T> {
public:
    void OnUpdate(std::int32_t code) override {
        codes.push_back(code);
        if (onUpdate) onUpdate();
    }

    std::vector<std::int32_t> codes;
    std::function<void()> onUpdate;
};
