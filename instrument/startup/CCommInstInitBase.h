#pragma once
// The base of a unit's start-up object: what the start-up transport and the start-up dialog
// ask of it. The dialog's line writers do nothing until the object has a dialog.

#include "foundation/CStr.h"
#include "instrument/CInstrumentComBase.h"

#include <cstdint>

namespace ui {
class Window;
}

class CCommInstInitBase : public CInstrumentComBase {
public:
    static constexpr unsigned kReloadQuestion = 2361;
    static constexpr unsigned kTroubleLimit = 12;

    CCommInstInitBase() = default;
    ~CCommInstInitBase() override = default;

    virtual CStr GetDisplayName() const = 0;
    virtual void SetStartupResult(bool started) = 0;
    virtual void Retry() = 0;
    // Below 12 retries the link keeps trying; then every attached system withdraws.
    virtual bool OnLinkTrouble(unsigned retryCount);
    // Formats the message with the display name and logs it as an error.
    virtual void ReportUnitError(unsigned messageId) = 0;
    virtual unsigned GetReloadQuestionId() const { return kReloadQuestion; }

    // The start-up dialog's three lines and its window (none without a dialog).
    virtual void ShowBootText(const CStr& text) { (void)text; }
    virtual void ShowFirmwareText(const CStr& text) { (void)text; }
    virtual void ShowStatus(const CStr& text) { (void)text; }
    virtual void ShowStatusId(unsigned messageId) { (void)messageId; }
    virtual ui::Window* GetStartupDialogWindow() const { return nullptr; }
};
