#pragma once

#include <cstdint>

// A node of an expression tree. Nodes are immutable once built and shared between trees by
// reference count; CSymExpression holds the references.
class CSymExpressionImp {
public:
    CSymExpressionImp() = default;
    CSymExpressionImp(const CSymExpressionImp&) = delete;
    CSymExpressionImp& operator=(const CSymExpressionImp&) = delete;

    // `environment` is handed through to variable nodes. The caller clears `error` first; a node
    // that cannot be computed sets it, and every node above then gives 0.
    virtual double Evaluate(void* environment, bool& error) const = 0;
    virtual ~CSymExpressionImp() = default;

    void AddRef() { ++m_refCount; }
    // Deletes the node when the last reference goes.
    void Release()
    {
        if (--m_refCount == 0) delete this;
    }
    std::int32_t GetRefCount() const { return m_refCount; }

private:
    std::int32_t m_refCount = 1;
};
