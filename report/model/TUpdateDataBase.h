#pragma once
// The observable half and the observer half of the report model's change notices. Pages and
// items are observable; the report windows observe them. Neither side owns the other: whichever
// dies first unhooks itself, so a window may outlive its item and an item its window.

#include <cstdint>
#include <set>
#include <vector>

template <class T>
class TUpdateViewBase;

template <class T>
class TUpdateDataBase {
public:
    TUpdateDataBase() = default;
    TUpdateDataBase(const TUpdateDataBase&) = delete;
    TUpdateDataBase& operator=(const TUpdateDataBase&) = delete;
    // Observers still registered forget this object, so their later Detach does nothing.
    virtual ~TUpdateDataBase() {
        for (TUpdateViewBase<T>* view : m_views) view->m_data = nullptr;
        m_views.clear();
    }

    bool HasObserver(const TUpdateViewBase<T>* view) const {
        return m_views.count(const_cast<TUpdateViewBase<T>*>(view)) != 0;
    }
    std::size_t GetObserverCount() const { return m_views.size(); }

protected:
    // Tells every observer, in address order. An observer may detach itself or another one, or
    // attach new ones, while it is told: the walk goes over the set as it was and skips those
    // that have left in the meantime.
    void Notify(std::int32_t code) {
        const std::vector<TUpdateViewBase<T>*> views(m_views.begin(), m_views.end());
        for (TUpdateViewBase<T>* view : views) {
            if (m_views.count(view) != 0) view->OnUpdate(code);
        }
    }

private:
    friend class TUpdateViewBase<T>;
    std::set<TUpdateViewBase<T>*> m_views;
};

template <class T>
class TUpdateViewBase {
public:
    TUpdateViewBase() = default;
    TUpdateViewBase(const TUpdateViewBase&) = delete;
    TUpdateViewBase& operator=(const TUpdateViewBase&) = delete;
    virtual ~TUpdateViewBase() { Detach(); }

    virtual void OnUpdate(std::int32_t code) = 0;
    // Leaves the current observable (if any) and joins `data`; a null `data` only leaves.
    virtual void Attach(TUpdateDataBase<T>* data) {
        Detach();
        if (data == nullptr) return;
        data->m_views.insert(this);
        m_data = data;
    }
    virtual void Detach() {
        if (m_data == nullptr) return;
        m_data->m_views.erase(this);
        m_data = nullptr;
    }

    // What this observer watches; null when detached or when that object has died.
    TUpdateDataBase<T>* GetObserved() const { return m_data; }

private:
    friend class TUpdateDataBase<T>;
    TUpdateDataBase<T>* m_data = nullptr;
};
