#pragma once
// The program's one record of user-account mode and the questions every part asks of it: is the
// user an analyst or a developer, may the document type change, how is the user named, where is
// the repository. While user-account mode is off (option flag 7 clear, as in this product) the
// record keeps its initial values: type "not determined", no role problem, no rights.

#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <memory>

class CSoftTimer;

class CUserAccountInfo {
public:
    enum EAccountType : std::int32_t { ACCOUNT_ANALYST = 0, ACCOUNT_DEVELOPER = 1, ACCOUNT_UNDETERMINED = 2 };
    static constexpr std::int32_t kNoRoleProblem = 5;
    static constexpr std::int32_t kUnrestrictedDocumentType = 300;

    CUserAccountInfo();
    ~CUserAccountInfo();
    CUserAccountInfo(const CUserAccountInfo&) = delete;
    CUserAccountInfo& operator=(const CUserAccountInfo&) = delete;

    const CStr& GetLoggedInUser() const { return m_LoggedInUser; }
    const CStr& GetLoggedInDomain() const { return m_LoggedInDomain; }
    const CStr& GetApplicationUser() const { return m_ApplicationUser; }
    const CStr& GetApplicationDomain() const { return m_ApplicationDomain; }
    const CStr& GetDeveloperGroup() const { return m_DeveloperGroup; }
    const CStr& GetAnalystGroup() const { return m_AnalystGroup; }
    const CStr& GetRepositoryFolder() const { return m_RepositoryFolder; }
    std::int32_t GetRoleProblem() const { return m_nRoleProblem; }
    std::int32_t GetAccountType() const { return m_nAccountType; }
    bool CanAnalystsEditReports() const { return m_bAnalystsEditReports != 0; }
    bool CanAnalystsPreviewPreAnalysisFiles() const { return m_bAnalystsPreview != 0; }

    // Filled by user-account mode's start-up only: the seven account texts in their order, then
    // the role it decided and the two rights of its own .INI file.
    void StoreAccountTexts(const CStr& loggedInUser, const CStr& loggedInDomain, const CStr& applicationUser,
                           const CStr& applicationDomain, const CStr& developerGroup, const CStr& analystGroup,
                           const CStr& repositoryFolder);
    void SetRoleProblem(std::int32_t problem) { m_nRoleProblem = problem; }
    void SetAccountType(std::int32_t type) { m_nAccountType = type; }
    void SetRights(bool analystsEditReports, bool analystsPreview);

    // The password-expiry timer: one shot after `intervalMs`, calling OnExpiryTimer.
    void StartExpiryTimer(std::uint32_t intervalMs);
    bool IsExpiryTimerActive() const;
    // What the expiry runs (the password renewal of user-account mode); nothing when empty.
    void SetExpiryHandler(std::function<void()> handler) { m_ExpiryHandler = std::move(handler); }
    void OnExpiryTimer();

private:
    CStr m_LoggedInUser;
    CStr m_LoggedInDomain;
    CStr m_ApplicationUser;
    CStr m_ApplicationDomain;
    CStr m_DeveloperGroup;
    CStr m_AnalystGroup;
    CStr m_RepositoryFolder;
    std::int32_t m_nRoleProblem = kNoRoleProblem;
    std::int32_t m_nAccountType = ACCOUNT_UNDETERMINED;
    std::uint8_t m_bAnalystsEditReports = 0;
    std::uint8_t m_bAnalystsPreview = 0;
    // Made on first start: a timer made at program load would start the thread timer before
    // the application exists.
    std::unique_ptr<CSoftTimer> m_pExpiryTimer;
    std::function<void()> m_ExpiryHandler;
};

// The global record, made on first use.
CUserAccountInfo& GetUserAccountInfo();

// Gives the program a fresh record for the scope's lifetime, for tests.
class CScopedUserAccountInfo {
public:
    CScopedUserAccountInfo();
    ~CScopedUserAccountInfo();
    CScopedUserAccountInfo(const CScopedUserAccountInfo&) = delete;
    CScopedUserAccountInfo& operator=(const CScopedUserAccountInfo&) = delete;
    CUserAccountInfo& Get() { return *m_pRecord; }

private:
    std::unique_ptr<CUserAccountInfo> const m_pRecord;
    CUserAccountInfo* m_pPrevious;
};

// The queries. The answers while user-account mode is off: false, false, type == 300, false,
// false, true, message 3723, message 3590.
bool IsAnalystAccount();
bool IsDeveloperAccount();
bool MayChangeDocumentType(std::int32_t documentTypeId);
bool IsAnalystWithPreviewRight();
bool IsAnalystWithEditReportsRight();
bool IsDeveloperOrUnrestricted();
CStr GetUserDisplayText();
CStr GetAccountTypeText();
const CStr& GetRepositoryFolder();
// Sets the file subsystem's user type: 1 for a developer account, else 0 (nothing without a
// file subsystem).
void ApplyAccountTypeToFileSubsystem();
