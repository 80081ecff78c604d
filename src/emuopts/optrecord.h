// The option records as the option dialogs see them: a whole record of one
// machine family, held as its disk image, and references to single values in
// it (a field and an array index). A dialog never touches a global record
// directly: it copies its target whole into a working copy, edits values of
// the copy through FieldRefs, and copies the copy back whole.
#pragma once

#include "store/records.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <typeinfo>
#include <type_traits>
#include <variant>

namespace emuopts {

// The machine family of a record (HardWareKind).
enum class Family : u8 { PC88 = 0, FM7 = 1, X1 = 2 };

template <class Rec>
struct FamilyOf;
template <>
struct FamilyOf<EmuOpt88Rec> {
    static constexpr Family value = Family::PC88;
};
template <>
struct FamilyOf<EmuOptFMRec> {
    static constexpr Family value = Family::FM7;
};
template <>
struct FamilyOf<EmuOptX1Rec> {
    static constexpr Family value = Family::X1;
};

// How a value is stored: unsigned byte, 16- or 32-bit signed integer, 32-bit
// float (all little-endian) or fixed Shift-JIS text.
enum class Wire : u8 { U8, I16, I32, F32, Text };

// One value of a record: where its bytes lie in the disk image and how they
// are read. Made by field(); an invalid FieldRef ends the program when it is
// made, so that no dialog can read outside its record.
struct FieldRef {
    Family family = Family::PC88;
    int offset = -1;
    int width = 0;
    Wire wire = Wire::U8;

    bool isText() const { return wire == Wire::Text; }
    bool isFloat() const { return wire == Wire::F32; }
    // The smallest and largest number the field holds (integers only).
    qint64 minimum() const;
    qint64 maximum() const;
    bool fits(qint64 value) const { return value >= minimum() && value <= maximum(); }
    bool fits(double value) const;
};

namespace detail {
template <class T>
constexpr Wire wireOf()
{
    if constexpr (std::is_same_v<T, u8>)
        return Wire::U8;
    else if constexpr (std::is_same_v<T, i16>)
        return Wire::I16;
    else if constexpr (std::is_same_v<T, i32>)
        return Wire::I32;
    else if constexpr (std::is_same_v<T, float>)
        return Wire::F32;
    else {
        static_assert(is_fixed_text<T>::value, "an option record holds numbers and fixed texts only");
        return Wire::Text;
    }
}
[[noreturn]] void badField(const char* record, std::size_t index);
} // namespace detail

// Element `index` of the record field `member` (index 0 for a field that is
// no array): field(&EmuOpt88Rec::P88srByte, 3) is the byte at offset 48.
template <class Rec, class M>
FieldRef field(M Rec::*member, std::size_t index = 0)
{
    Rec probe{};
    const void* wanted = &(probe.*member);
    FieldRef out;
    probe.fields([&](std::size_t off, auto& f) {
        if (static_cast<const void*>(&f) != wanted)
            return;
        using F = std::remove_cvref_t<decltype(f)>;
        if constexpr (is_std_array<F>::value) {
            using E = typename F::value_type;
            if (index < std::tuple_size_v<F>)
                out = FieldRef{FamilyOf<Rec>::value, int(off + index * wireSize<E>()), int(wireSize<E>()),
                               detail::wireOf<E>()};
        } else if (index == 0) {
            out = FieldRef{FamilyOf<Rec>::value, int(off), int(wireSize<F>()), detail::wireOf<F>()};
        }
    });
    if (out.offset < 0)
        detail::badField(typeid(Rec).name(), index);
    return out;
}

// The whole record of one family, read and written as its disk image: one of
// the defaults in Cfg, the current title's copy, or any other record of the
// family (the converter's own block).
class RecordRef {
public:
    RecordRef(EmuOpt88Rec& r) : rec_(&r) {}
    RecordRef(EmuOptFMRec& r) : rec_(&r) {}
    RecordRef(EmuOptX1Rec& r) : rec_(&r) {}

    Family family() const { return Family(rec_.index()); }
    QByteArray read() const;
    void write(const QByteArray& image) const;
    // True when both refer to the same record.

private:
    std::variant<EmuOpt88Rec*, EmuOptFMRec*, EmuOptX1Rec*> rec_;
};

// The family's default record in Cfg (mode 0) or the current title's record
// (every other mode).
RecordRef DefaultRecord(Family family);
RecordRef CurrentRecord(Family family);
RecordRef RecordForMode(Family family, u8 mode);

// A dialog's working copy: the disk image of a whole record, read and
// written value by value.
class WorkCopy {
public:
    WorkCopy() = default;
    WorkCopy(Family family, QByteArray image);

    Family family() const { return family_; }
    const QByteArray& image() const { return image_; }

    qint64 integer(const FieldRef& f) const;
    // Stores `value`, which must fit the field.
    void setInteger(const FieldRef& f, qint64 value);
    float real(const FieldRef& f) const;
    void setReal(const FieldRef& f, float value);
    // Any number field as a double.
    double number(const FieldRef& f) const;
    void setNumber(const FieldRef& f, double value);
    // A text field as stored (CP932 bytes, padded) and decoded.
    QByteArray raw(const FieldRef& f) const;
    QString text(const FieldRef& f) const;
    // Stores `text` cut to the field's width at a character boundary and
    // padded with blanks; false (nothing stored) when a character has no
    // CP932 form.
    bool setText(const FieldRef& f, const QString& text);

    // The copy as a record of its type (for the builders' previews).
    template <Record R>
    R as() const
    {
        R r{};
        RecordFromBytes(r, image_);
        return r;
    }

private:
    const unsigned char* at(const FieldRef& f) const;
    unsigned char* at(const FieldRef& f);

    Family family_ = Family::PC88;
    QByteArray image_;
};

} // namespace emuopts
