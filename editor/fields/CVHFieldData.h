#pragma once
// The binding of a field to one member of a data object. Values travel as int; each binding
// writes exactly the width of its member, so a 16-bit member never gets 32 bits.

#include <cstdint>
#include <type_traits>

class CVHFieldData {
public:
    virtual ~CVHFieldData() = default;
    virtual void Set(int value) = 0;
    virtual int Get() const = 0;
    virtual void* GetAddress() const = 0;
};

namespace NFieldData {

// The integer type a member is stored as: an enumeration by its underlying type.
template <class T, bool IsEnum = std::is_enum_v<T>>
struct Storage {
    using type = T;
};
template <class T>
struct Storage<T, true> {
    using type = std::underlying_type_t<T>;
};

// Fields bind bool, 16-bit and 32-bit members only. An enumeration bound to a field must
// declare its width (": std::uint16_t" or ": std::int32_t"), which stored files rely on.
template <class T>
constexpr bool IsBindable() {
    using S = typename Storage<T>::type;
    if constexpr (std::is_same_v<S, bool>) return true;
    else return std::is_integral_v<S> && (sizeof(S) == 2 || sizeof(S) == 4);
}

} // namespace NFieldData

template <class T>
class CTypedFieldData : public CVHFieldData {
    static_assert(NFieldData::IsBindable<T>(),
                  "a field binds bool, 16-bit or 32-bit members; give the enumeration its width");
    using S = typename NFieldData::Storage<T>::type;

public:
    explicit CTypedFieldData(T* member) : m_pData(member) {}

    void Set(int value) override {
        if constexpr (std::is_same_v<S, bool>) {
            *m_pData = value != 0;
        } else {
            // The low bits of the value, as many as the member holds.
            using U = std::make_unsigned_t<S>;
            *m_pData = static_cast<T>(static_cast<S>(static_cast<U>(static_cast<unsigned>(value))));
        }
    }

    int Get() const override {
        if constexpr (std::is_same_v<S, bool>) return *m_pData ? 1 : 0;
        else return static_cast<int>(static_cast<S>(*m_pData));  // sign- or zero-extends by S
    }

    void* GetAddress() const override { return m_pData; }

private:
    T* m_pData;
};
