#pragma once
// An object of a unit's start-up that becomes ready some time after it is made: its listener is
// told once, when it is.

class CInitItem {
public:
    class CListener {
    public:
        virtual ~CListener() = default;
        virtual void OnInitItemReady(CInitItem* item) = 0;
    };

    virtual ~CInitItem() = default;
    void SetInitListener(CListener* listener) { m_pInitListener = listener; }

protected:
    void NotifyInitReady() {
        if (m_pInitListener) m_pInitListener->OnInitItemReady(this);
    }

private:
    CListener* m_pInitListener = nullptr;
};
