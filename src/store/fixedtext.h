// Fixed-width Shift-JIS text fields of the stored records, and the layout
// mechanism that turns a record into its disk image and back.
#pragma once

#include "platform/text.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// text[N]: exactly N bytes of CP932, left-aligned and padded with blanks.
// A default-constructed field holds N zero bytes, as a zeroed record does;
// clearing it fills it with blanks.
template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes{};

    constexpr void clear() { bytes.fill(' '); }

    // The stored text without its surrounding blanks.
    QString str() const { return plat::fromCp932(plat::trimBlankBytes(QByteArrayView(bytes.data(), qsizetype(N)))); }

    // Stores `text` cut to N bytes (never inside a double-byte character) and
    // padded with blanks. False, with the field unchanged, when a character
    // has no CP932 form.
    bool set(const QString& text)
    {
        const auto enc = plat::toCp932(text);
        if (!enc)
            return false;
        setBytes(*enc);
        return true;
    }

    void setBytes(QByteArrayView raw)
    {
        const qsizetype n = plat::cp932FitLength(raw, qsizetype(N));
        bytes.fill(' ');
        for (qsizetype i = 0; i < n; ++i)
            bytes[size_t(i)] = raw[i];
    }

    QByteArray raw() const { return QByteArray(bytes.data(), qsizetype(N)); }

    friend constexpr bool operator==(const FixedText&, const FixedText&) = default;
};

// ---- layout -------------------------------------------------------------
//
// Every record type lists its fields once, with their disk offsets:
//     template <class V> constexpr void fields(V&& v) { v(0, Version); ... }
// The same list drives the size check at compile time, the writer and the
// reader. Numbers are little-endian, floats IEEE single, no alignment gaps.

template <class T>
struct is_fixed_text : std::false_type {};
template <std::size_t N>
struct is_fixed_text<FixedText<N>> : std::true_type {};

template <class T>
struct is_std_array : std::false_type {};
template <class T, std::size_t N>
struct is_std_array<std::array<T, N>> : std::true_type {};

template <class T>
concept Record = requires { T::kSize; };

template <class T>
constexpr std::size_t wireSize()
{
    if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else if constexpr (is_fixed_text<T>::value)
        return sizeof(T::bytes);
    else if constexpr (is_std_array<T>::value)
        return std::tuple_size_v<T> * wireSize<typename T::value_type>();
    else
        return T::kSize;
}

namespace layout_detail {

inline constexpr std::size_t kNoGap = std::size_t(-1);

// Walks a field list: where the fields end, and the offset named by the
// first field that does not begin where the one before it ends.
struct Check {
    std::size_t pos = 0;
    std::size_t misplacedAt = kNoGap;
    template <class T>
    constexpr void operator()(std::size_t off, T&)
    {
        if (off != pos && misplacedAt == kNoGap)
            misplacedAt = off;
        pos += wireSize<T>();
    }
};

// A record's layout as the compiler sees it. When it is wrong, the error
// names this class with the numbers: where the fields end and the size
// wanted, or the offset of the first field out of its place.
template <std::size_t FieldsEnd, std::size_t Size, std::size_t MisplacedAt>
struct RecordLayout {
    static_assert(MisplacedAt == kNoGap,
                  "a field does not begin where the one before it ends (MisplacedAt: the offset it names)");
    static_assert(FieldsEnd == Size, "the fields do not end at the record's size (FieldsEnd: where they end, "
                                     "Size: the size wanted)");
    static constexpr bool exact = true;
};

template <class T>
void put(unsigned char* p, const T& v)
{
    if constexpr (std::is_arithmetic_v<T>) {
        using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                  std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint32_t>>;
        const U u = std::bit_cast<U>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            p[i] = static_cast<unsigned char>(u >> (8 * i));
    } else if constexpr (is_fixed_text<T>::value) {
        for (std::size_t i = 0; i < v.bytes.size(); ++i)
            p[i] = static_cast<unsigned char>(v.bytes[i]);
    } else if constexpr (is_std_array<T>::value) {
        constexpr std::size_t w = wireSize<typename T::value_type>();
        for (std::size_t i = 0; i < v.size(); ++i)
            put(p + i * w, v[i]);
    } else {
        auto& rec = const_cast<T&>(v);
        rec.fields([p](std::size_t off, auto& f) { put(p + off, f); });
    }
}

template <class T>
void get(const unsigned char* p, T& v)
{
    if constexpr (std::is_arithmetic_v<T>) {
        using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                  std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint32_t>>;
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<U>(u | (U(p[i]) << (8 * i)));
        v = std::bit_cast<T>(u);
    } else if constexpr (is_fixed_text<T>::value) {
        for (std::size_t i = 0; i < v.bytes.size(); ++i)
            v.bytes[i] = static_cast<char>(p[i]);
    } else if constexpr (is_std_array<T>::value) {
        constexpr std::size_t w = wireSize<typename T::value_type>();
        for (std::size_t i = 0; i < v.size(); ++i)
            get(p + i * w, v[i]);
    } else {
        v.fields([p](std::size_t off, auto& f) { get(p + off, f); });
    }
}

template <class T>
void blank(T& v)
{
    if constexpr (is_fixed_text<T>::value)
        v.clear();
    else if constexpr (is_std_array<T>::value) {
        for (auto& e : v)
            blank(e);
    } else if constexpr (!std::is_arithmetic_v<T>) {
        v.fields([](std::size_t, auto& f) { blank(f); });
    }
}

} // namespace layout_detail

// The field list of R walked from byte 0.
template <Record R>
constexpr layout_detail::Check FieldWalk()
{
    R r{};
    layout_detail::Check c;
    r.fields(c);
    return c;
}

// True when the field list of R covers exactly R::kSize bytes without gaps;
// otherwise it does not compile, and the error says the numbers (see
// RecordLayout).
template <Record R>
constexpr bool LayoutIsExact()
{
    constexpr layout_detail::Check c = FieldWalk<R>();
    return layout_detail::RecordLayout<c.pos, R::kSize, c.misplacedAt>::exact;
}

template <Record R>
QByteArray RecordToBytes(const R& r)
{
    QByteArray out(qsizetype(R::kSize), '\0');
    layout_detail::put(reinterpret_cast<unsigned char*>(out.data()), r);
    return out;
}

// Reads as much of the record as `bytes` holds; the rest keeps what `r` held
// (a short file is read as far as it goes).
template <Record R>
void RecordFromBytes(R& r, QByteArrayView bytes)
{
    QByteArray full = RecordToBytes(r);
    const qsizetype n = std::min<qsizetype>(bytes.size(), qsizetype(R::kSize));
    std::copy(bytes.begin(), bytes.begin() + n, full.begin());
    layout_detail::get(reinterpret_cast<const unsigned char*>(full.constData()), r);
}

// Fills every text field of the record with blanks.
template <Record R>
void BlankTextFields(R& r)
{
    layout_detail::blank(r);
}
