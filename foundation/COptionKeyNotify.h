#pragma once
// The 21 process-wide option flags (positions 0 to 20) and the observers told of every set and
// clear. Flags are not stored; start-up and modes set them from settings.

#include <cstdint>
#include <memory>

enum EOptionFlag : int {
    OPTION_SERVICE_MODE = 6,          // service mode is active
    OPTION_USER_RIGHTS = 7,           // user-rights checking is in force
    OPTION_SHOW_CUP_PROPERTIES = 18,
    OPTION_SHOW_ASPHALT = 19,
    OPTION_FLAG_COUNT = 21,
};

struct COptionFlagTable;

// An observer joins the flag table in force when it is made, at the head (newest first), and
// leaves it when destroyed.
class COptionKeyNotify {
public:
    COptionKeyNotify();
    virtual ~COptionKeyNotify();
    COptionKeyNotify(const COptionKeyNotify&) = delete;
    COptionKeyNotify& operator=(const COptionKeyNotify&) = delete;

    virtual void OnOptionChanged(int position, int value) = 0;

private:
    friend struct COptionFlagTable;
    friend class CScopedOptionFlags;
    COptionFlagTable* m_pTable;
    COptionKeyNotify* m_pNext = nullptr;
};

// Store 1 or 0 and tell every observer, newest first, also when the value does not change.
// A position outside 0 to 20 is a programming error and stops the program.
void SetOptionFlag(int position);
void ClearOptionFlag(int position);
std::uint8_t GetOptionFlag(int position);

// Gives the flags a fresh table (all 0, no observers) for the scope's lifetime, for tests.
class CScopedOptionFlags {
public:
    CScopedOptionFlags();
    ~CScopedOptionFlags();
    CScopedOptionFlags(const CScopedOptionFlags&) = delete;
    CScopedOptionFlags& operator=(const CScopedOptionFlags&) = delete;

private:
    std::unique_ptr<COptionFlagTable> const m_pTable;
    COptionFlagTable* m_pPrevious;
};
