#pragma once
// The log window's view: the lines of the most recent entries of this run, newest last.

#include "editor/views/CVHFormView.h"

class CVHListBoxField;

class CErrorLogView : public CVHFormView {
public:
    static constexpr int kTemplate = 1070;
    static constexpr int kListControl = 100;
    // Lines kept in steady state; one more at most while a line is added.
    static constexpr int kMaxLines = 100;

    explicit CErrorLogView(ui::Window* parent);
    ~CErrorLogView() override;

    // Appends the line and selects it, dropping the oldest lines beyond 100 first.
    void AddLine(const CStr& line);
    // The lines shown, oldest first.
    std::vector<CStr> GetLines() const;
    // The fields' controls go before the window.
    void ReleaseFields();

private:
    CVHListBoxField* m_pList = nullptr;
};
