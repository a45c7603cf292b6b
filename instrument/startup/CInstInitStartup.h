#pragma once
// The PC's side of one configured unit's start-up conversation on channel 0. It holds the
// unit's firmware image and decides from the unit's identity records whether the unit gets
// it, checks that unit and PC are the configured ones, logs the counters the unit reports and
// tells its owner, the unit's start-up object, how the start-up ended. It keeps the unit's
// board identity block for the version report.
//
// The unit is not authenticated: whoever answers at its address speaks for it; only request
// 16 names a serial, and a real unit's must match the configured one.

#include "instrument/CInstConfigData.h"
#include "link/CCommStartupFE.h"

#include "foundation/CFileSpec.h"
#include "foundation/CSoftTimer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CCommInstInitBase;
class CVHEditorBase;
struct zEvent;

class CInstInitStartup : public CCommStartupFE, public CInstConfigData {
public:
    static constexpr std::uint32_t kImageBase = 0x3E00000;
    static constexpr std::size_t kTextSize = 32;
    static constexpr std::size_t kBoardBlockSize = 2048;
    static constexpr unsigned kConfirmDelay = 10;

    CInstInitStartup(CCommDataLink* dataLink, std::shared_ptr<CInstConfigBase> config, CCommInstInitBase* owner);
    ~CInstInitStartup() override;

    void Start();
    void SetPageControls(std::uint16_t addressText, std::uint16_t addressButton, std::uint16_t boardButton);
    // The board identity block as text, CR LF line ends.
    std::string WriteVersionReport() const;

    void OnIdentityExtended(const std::uint8_t* buffer) override;
    void OnIdentity(const std::uint8_t* buffer) override;
    void OnIdentityLong(const std::uint8_t* buffer) override;
    void OnFileClosed(std::uint8_t kind, std::uint8_t result) override;
    void OnEnterDone() override;
    void OnRunDone() override;
    void OnLinkUpIdle() override;
    void OnReport(const std::uint8_t* buffer) override;
    void OnQueryAnswer(const std::uint8_t* buffer) override;
    void OnTimeEcho(std::uint32_t value) override;
    bool OnLinkTrouble(unsigned retryCount) override;
    void OnConfirmTimer();

    // The unit's part of its configuration page (a `CVHEditorBase`): its TCP address, and the
    // address button, disabled while the unit is busy or when it is simulated.
    void FillConfigPage(void* page) override;
    // The address dialog: on OK, "TCPAddr" is written, the unit is sent message 10 with both
    // addresses and message 2346 is shown. False when cancelled.
    bool EditUnitAddress();
    int OnAddressButton(zEvent* event);
    // The board identity view, modal over the page; always handled.
    int OnBoardButton(zEvent* event);

    // The image's identification text: 32 bytes at the file offset its header names, the last
    // forced to 0; false (text untouched) when the file does not hold them.
    static bool ReadImageText(const CFileSpec& image, std::array<char, kTextSize>& text);
    // The image is the simulated unit's own (its identification text is the one the simulated
    // unit reports).
    static bool IsSimulatedImage(const CFileSpec& image);

    const CFileSpec& GetImageSpec() const { return m_ImageSpec; }
    const char* GetImageText() const { return m_ImageText.data(); }
    bool IsAccepted() const { return m_bAccepted; }
    const std::array<std::uint8_t, 4>& GetUnitAddress() const { return m_UnitAddress; }
    const std::array<std::uint8_t, 4>& GetPcAddress() const { return m_PcAddress; }
    const std::array<std::uint8_t, kBoardBlockSize>& GetBoardBlock() const { return m_BoardBlock; }

private:
    void Fail(unsigned messageId);
    void TakeTexts(const std::uint8_t* bootText, const std::uint8_t* firmwareText);
    void ActOnCode(std::uint32_t actionCode);
    void OnFirmwareDiffers();
    // A real unit and an image marked as the simulated unit's: the start-up fails (true).
    bool RefusesSimulatedImage();

    CSoftTimer m_Confirm;
    CFileSpec m_ImageSpec;
    std::array<char, kTextSize> m_ImageText{};
    bool m_bAccepted = false;
    CCommInstInitBase* m_pOwner;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::array<std::uint8_t, 4> m_UnitAddress{};
    std::array<std::uint8_t, 4> m_PcAddress{};
    std::uint16_t m_uiBoardButton = 0, m_uiAddressButton = 0, m_uiAddressText = 0;
    CVHEditorBase* m_pPage = nullptr;
    std::array<std::uint8_t, kBoardBlockSize> m_BoardBlock{};
    std::array<std::uint8_t, kIdentitySize> m_Identity{};
};

// "5817" images for boot blocks older than 3.00 are the "5817-v2" ones, extension kept; any
// other image stays.
CFileSpec ApplyBootBlockRule(const CStr& bootBlockText, const CFileSpec& image);
// The running CRC-16 of the link over the whole file, read in 2,048-byte blocks; none when the
// file cannot be opened.
std::optional<std::uint16_t> FileCrc16(const CFileSpec& file);
// At most `length` bytes of each text (fewer before a zero byte), blanks trimmed at both ends,
// compared exactly.
bool CompareTrimmed(const char* a, const char* b, std::size_t length);
