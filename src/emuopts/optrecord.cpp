/*
 * Reads and writes single values of an option record's disk image, and picks which global record a
 * dialog works on. WorkCopy checks each FieldRef against its own family and image size before it
 * touches any byte, then decodes or encodes the value in place. RecordRef moves a whole record to
 * and from that image. Any bad reference or unfitting value ends the program through qFatal; none
 * of these functions returns an error for it.
 */
#include "emuopts/optrecord.h"

#include "platform/text.h"
#include "store/variables.h"

#include <cmath>
#include <limits>

namespace emuopts {

namespace detail {
void badField(const char* record, std::size_t index)
{
    // Reached from field() when the member and index matched no element; qFatal ends the program,
    // which the header's [[noreturn]] relies on.
    qFatal("option dialogs: no element %zu of that field in %s", index, record);
}
} // namespace detail

// Only the signed kinds go below zero, and F32 and Text report a range of 0 to 0, so fits(double)
// settles F32 before it reads the range.
qint64 FieldRef::minimum() const
{
    switch (wire) {
    case Wire::I16:
        return std::numeric_limits<i16>::min();
    case Wire::I32:
        return std::numeric_limits<i32>::min();
    default:
        return 0;
    }
}

qint64 FieldRef::maximum() const
{
    switch (wire) {
    case Wire::U8:
        return std::numeric_limits<u8>::max();
    case Wire::I16:
        return std::numeric_limits<i16>::max();
    case Wire::I32:
        return std::numeric_limits<i32>::max();
    default:
        return 0;
    }
}

bool FieldRef::fits(double value) const
{
    if (!std::isfinite(value))
        return false;
    if (wire == Wire::F32)
        return std::fabs(value) <= double(std::numeric_limits<float>::max());
    // An integer field takes only whole numbers in its range: for U8, 255.0 passes, while 255.5
    // and 256.0 fail.
    return value == std::trunc(value) && value >= double(minimum()) && value <= double(maximum());
}

QByteArray RecordRef::read() const
{
    return std::visit([](auto* r) { return RecordToBytes(*r); }, rec_);
}

void RecordRef::write(const QByteArray& image) const
{
    std::visit([&](auto* r) { RecordFromBytes(*r, image); }, rec_);
}

RecordRef DefaultRecord(Family family)
{
    switch (family) {
    case Family::FM7:
        return Cfg.DefEmuOptFM;
    case Family::X1:
        return Cfg.DefEmuOptX1;
    default:
        return Cfg.DefEmuOpt88;
    }
}

RecordRef CurrentRecord(Family family)
{
    switch (family) {
    case Family::FM7:
        return CurEmuOptFM;
    case Family::X1:
        return CurEmuOptX1;
    default:
        return CurEmuOpt88;
    }
}

RecordRef RecordForMode(Family family, u8 mode)
{
    // Mode 0 is the defaults; every other value, 1 or 7 alike, selects the current title's record.
    return mode == 0 ? DefaultRecord(family) : CurrentRecord(family);
}

WorkCopy::WorkCopy(Family family, QByteArray image) : family_(family), image_(std::move(image)) {}

const unsigned char* WorkCopy::at(const FieldRef& f) const
{
    // An image of 100 bytes rejects offset 98 with width 4.
    if (f.family != family_ || f.offset < 0 || f.offset + f.width > image_.size())
        qFatal("option dialogs: a value outside the working copy (offset %d)", f.offset);
    return reinterpret_cast<const unsigned char*>(image_.constData()) + f.offset;
}

unsigned char* WorkCopy::at(const FieldRef& f)
{
    // Runs the const overload only for its check, so a bad reference ends the program before the
    // non-const data() is called, which may detach the shared image.
    static_cast<const WorkCopy*>(this)->at(f);
    return reinterpret_cast<unsigned char*>(image_.data()) + f.offset;
}

qint64 WorkCopy::integer(const FieldRef& f) const
{
    const unsigned char* p = at(f);
    // Each kind is read at its own width and widened to qint64, so an I16 holding -1 reads back as
    // -1.
    switch (f.wire) {
    case Wire::U8: {
        u8 v = 0;
        layout_detail::get(p, v);
        return v;
    }
    case Wire::I16: {
        i16 v = 0;
        layout_detail::get(p, v);
        return v;
    }
    case Wire::I32: {
        i32 v = 0;
        layout_detail::get(p, v);
        return v;
    }
    default:
        qFatal("option dialogs: an integer read from a field that holds none (offset %d)", f.offset);
    }
}

void WorkCopy::setInteger(const FieldRef& f, qint64 value)
{
    unsigned char* p = at(f);
    // The bounds check in at() runs first, then the range check: 40000 into an I16 field ends the
    // program, as its maximum is 32767.
    if (!f.fits(value))
        qFatal("option dialogs: %lld does not fit the field at offset %d", value, f.offset);
    switch (f.wire) {
    case Wire::U8:
        layout_detail::put(p, u8(value));
        break;
    case Wire::I16:
        layout_detail::put(p, i16(value));
        break;
    case Wire::I32:
        layout_detail::put(p, i32(value));
        break;
    default:
        qFatal("option dialogs: an integer written to a field that holds none (offset %d)", f.offset);
    }
}

float WorkCopy::real(const FieldRef& f) const
{
    if (f.wire != Wire::F32)
        qFatal("option dialogs: a float read from a field that holds none (offset %d)", f.offset);
    float v = 0;
    layout_detail::get(at(f), v);
    return v;
}

void WorkCopy::setReal(const FieldRef& f, float value)
{
    if (f.wire != Wire::F32)
        qFatal("option dialogs: a float written to a field that holds none (offset %d)", f.offset);
    layout_detail::put(at(f), value);
}

double WorkCopy::number(const FieldRef& f) const
{
    return f.isFloat() ? double(real(f)) : double(integer(f));
}

void WorkCopy::setNumber(const FieldRef& f, double value)
{
    if (f.isFloat())
        setReal(f, float(value));
    else
        setInteger(f, qint64(value));
}

QByteArray WorkCopy::raw(const FieldRef& f) const
{
    if (!f.isText())
        qFatal("option dialogs: a text read from a number field (offset %d)", f.offset);
    return QByteArray(reinterpret_cast<const char*>(at(f)), f.width);
}

QString WorkCopy::text(const FieldRef& f) const
{
    return plat::fromCp932(raw(f));
}

bool WorkCopy::setText(const FieldRef& f, const QString& text)
{
    // Called only so that a number field ends the program here, before any encoding.
    raw(f); // checks the field
    const auto enc = plat::toCp932(text);
    if (!enc)
        return false;
    const qsizetype n = plat::cp932FitLength(*enc, f.width);
    unsigned char* p = at(f);
    // With a width of 8 and a 5-byte fit, bytes 0 to 4 take the encoding and 5 to 7 become blanks.
    // When encoding fails, nothing has been written.
    for (int i = 0; i < f.width; ++i)
        p[i] = i < n ? static_cast<unsigned char>((*enc)[i]) : ' ';
    return true;
}

} // namespace emuopts
