#pragma once
// The base of a unit's start-up object: what the start-up transport and the start-up dialog
// ask of it. The dialog's line writers do nothing until the object has a dialog.

#include "foundation/CStr.h"
#include "instrument/CInstrumentComBase.h"

#include <cstdint>
#include <memory>

class CCommInstInitDialog;
class CModelessOwner;

namespace ui {
class Window;
}

class CCommInstInitBase : public CInstrumentComBase {
public:
    static constexpr unsigned kReloadQuestion = 2361;
    static constexpr unsigned kTroubleLimit = 12;

    CCommInstInitBase();
    ~CCommInstInitBase() override;

    virtual CStr GetDisplayName() const = 0;
    virtual void SetStartupResult(bool started) = 0;
    virtual void Retry() = 0;
    // Below 12 retries the link keeps trying; then every attached system withdraws.
    virtual bool OnLinkTrouble(unsigned retryCount);
    // Formats the message with the display name and logs it as an error.
    virtual void ReportUnitError(unsigned messageId) = 0;
    virtual unsigned GetReloadQuestionId() const { return kReloadQuestion; }

    // The start-up dialog under the main window (none without one), status 2370 in its line 3.
    void CreateStartupDialog();
    // Empties the dialog's owner: the dialog closes.
    void CloseStartupDialog();
    CCommInstInitDialog* GetStartupDialog() const;

    // The start-up dialog's three lines and its window; nothing happens without a dialog.
    virtual void ShowBootText(const CStr& text);
    virtual void ShowFirmwareText(const CStr& text);
    virtual void ShowStatus(const CStr& text);
    virtual void ShowStatusId(unsigned messageId);
    virtual ui::Window* GetStartupDialogWindow() const;

private:
    std::unique_ptr<CModelessOwner> m_pStartupDialog;
};
