/*
 * Holds the title list as a table model whose rows keep their column texts in one shared byte
 * arena, not as strings. Each TitleRow records its arena offset, the byte length of each text, a
 * key letter, a position, an icon number and whether its bytes are UTF-16; rows that are not
 * UTF-16 are decoded as CP932. A bulk load fills a Batch and hands it to reset in one step, while
 * single rows go through append, replaceTexts and removeAt with the matching model signals.
 * Sorting and reversing rearrange the rows through applyOrder, which keeps persistent indexes on
 * their titles. A persistent highlight colours one row.
 */
#include "mainwin/titlelistmodel.h"

#include "platform/text.h"
#include "store/pathtext.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Longest text a row keeps, in bytes (the list file's longest list field
// has 100; texts set by a program may be longer).
constexpr qsizetype kMaxTextBytes = 0xFFFE;

// Tests for ASCII digits and letters only. Bytes of 0x80 and up, as found in double-byte text,
// never pass.
bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Appends a row's texts to a byte store: one growth of the store per row.
template <class Bytes>
void appendRowTexts(QByteArray& arena, TitleRow& r, const Bytes& texts)
{
    // The row's texts lie back to back from this offset. A column's text is found by adding the
    // lengths of the columns before it.
    r.textAt = uint32_t(arena.size());
    qsizetype total = 0;
    for (int c = 0; c < TitleRow::kTexts; ++c) {
        // Each text is cut to kMaxTextBytes so its length fits the 16-bit field. A 70000-byte text
        // keeps its first 65534 bytes.
        const qsizetype n = std::min(qsizetype(texts[size_t(c)].size()), kMaxTextBytes);
        r.length[size_t(c)] = uint16_t(n);
        total += n;
    }
    // The arena grows once by the total, then the texts are copied in column order.
    arena.resize(arena.size() + total);
    char* out = arena.data() + r.textAt;
    for (int c = 0; c < TitleRow::kTexts; ++c) {
        std::memcpy(out, texts[size_t(c)].data(), r.length[size_t(c)]);
        out += r.length[size_t(c)];
    }
}

} // namespace

TitleListModel::TitleListModel(QObject* parent) : QAbstractTableModel(parent)
{
    headers_.resize(kColumns);
}

void TitleListModel::setImages(const QStringList& keys, const QList<QIcon>& icons)
{
    // Keys and icons pair up by index, so a key past the end of the icon list gives no icon.
    imageKeys_ = keys;
    images_ = icons;
}

uint8_t TitleListModel::iconOf(const QString& startFile) const
{
    const qsizetype i = imageKeys_.indexOf(GetExt(startFile));
    // Icon numbers start at 1 so that 0 can mean no icon; the third key gives 3.
    return i < 0 || i >= images_.size() ? 0 : uint8_t(i + 1);
}

uint8_t TitleListModel::iconOfStored(QByteArrayView startFile) const
{
    // A "." byte never belongs to a double-byte character, and an image key
    // is ASCII letters and digits: when the bytes after the last "." are
    // such, they are the text GetExt sees (no separator among them either);
    // when they are not, no image key can come of them.
    const qsizetype dot = startFile.lastIndexOf('.');
    // Bytes with no dot, or ending in a dot, give no icon.
    if (dot < 0)
        return 0;
    const QByteArrayView ext = startFile.sliced(dot + 1);
    if (ext.isEmpty() || !std::all_of(ext.begin(), ext.end(), isAsciiAlnum))
        return 0;
    // Keys are compared as Latin-1 without case, so "ABC" and "abc" give the same icon. The first
    // equal key wins.
    for (qsizetype i = 0; i < imageKeys_.size() && i < images_.size(); ++i)
        if (QLatin1String(ext.data(), ext.size()).compare(imageKeys_.at(i), Qt::CaseInsensitive) == 0)
            return uint8_t(i + 1);
    return 0;
}

// ---- rows

void TitleListModel::Batch::reserve(qsizetype rows, qsizetype textBytes)
{
    // A negative count reserves nothing, instead of wrapping around in the size_t conversion.
    rows_.reserve(size_t(std::max<qsizetype>(rows, 0)));
    arena_.reserve(std::max<qsizetype>(textBytes, 0));
}

void TitleListModel::Batch::addStored(QChar keyLetter, int32_t position, const StoredTexts& texts, uint8_t icon)
{
    // The row is added first so that appendRowTexts can write its offset and lengths into it.
    TitleRow& r = rows_.emplace_back();
    r.position = position;
    r.keyLetter = keyLetter.unicode();
    r.icon = icon;
    appendRowTexts(arena_, r, texts);
}

void TitleListModel::reset(Batch&& batch)
{
    // The view is reset rather than told about each row, so its selection, current row and
    // highlight are dropped.
    beginResetModel();
    rows_ = std::move(batch.rows_);
    arena_ = std::move(batch.arena_);
    // The moved-from batch is cleared so that it can be filled again.
    batch.rows_.clear();
    batch.arena_.clear();
    endResetModel();
}

void TitleListModel::clear()
{
    // An empty batch clears the rows and the arena together.
    reset(Batch{});
}

void TitleListModel::appendTexts(TitleRow& r, const Texts& texts)
{
    // The texts as UTF-16 bytes; the byte limit is even, so only whole code
    // units are kept.
    std::array<QByteArrayView, kColumns> bytes;
    // Each QString's UTF-16 units are viewed as bytes, twice the character count.
    for (int c = 0; c < kColumns; ++c) {
        const QString& t = texts[size_t(c)];
        bytes[size_t(c)] = QByteArrayView(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    }
    // Once this is set, the row's texts are read as UTF-16 from now on, even if they were CP932
    // before.
    r.utf16 = true;
    appendRowTexts(arena_, r, bytes);
}

void TitleListModel::append(QChar keyLetter, int32_t position, const Texts& texts, uint8_t icon)
{
    const int row = rowCount();
    TitleRow r;
    r.position = position;
    r.keyLetter = keyLetter.unicode();
    r.icon = icon;
    appendTexts(r, texts);
    // The row is complete, with its texts in the arena, before the insert signals go out.
    beginInsertRows(QModelIndex(), row, row);
    rows_.push_back(r);
    endInsertRows();
}

void TitleListModel::replaceTexts(int row, const Texts& texts, uint8_t icon)
{
    if (row < 0 || row >= rowCount())
        return;
    TitleRow& r = rows_[size_t(row)];
    // The new texts are appended at the arena's end and the row points there. The old bytes stay
    // in the arena until the next reset.
    appendTexts(r, texts);
    r.icon = icon;
    Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1));
}

void TitleListModel::removeAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Only the row is removed; its texts remain in the arena with nothing pointing to them.
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

QString TitleListModel::decoded(const TitleRow& r, int column) const
{
    qsizetype at = r.textAt;
    for (int c = 0; c < column; ++c)
        at += r.length[size_t(c)];
    const qsizetype n = r.length[size_t(column)];
    if (!r.utf16)
        return plat::fromCp932(QByteArrayView(arena_.constData() + at, n));
    // A length in bytes gives n/2 UTF-16 units, which are copied straight into the string.
    QString s(n / 2, Qt::Uninitialized);
    std::memcpy(s.data(), arena_.constData() + at, size_t(n / 2) * 2);
    return s;
}

QString TitleListModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return QString();
    return decoded(rows_[size_t(row)], column);
}

QString TitleListModel::key(int row) const
{
    // A row whose key letter is 0 has no key. Otherwise the key is the letter followed by the
    // position in decimal, such as K12.
    if (row < 0 || row >= rowCount() || rows_[size_t(row)].keyLetter == 0)
        return QString();
    const TitleRow& r = rows_[size_t(row)];
    return QChar(r.keyLetter) + QString::number(r.position);
}

QChar TitleListModel::keyLetter(int row) const
{
    // An out-of-range row gives a null QChar here and position -1 below.
    return row < 0 || row >= rowCount() ? QChar() : QChar(rows_[size_t(row)].keyLetter);
}

int32_t TitleListModel::position(int row) const
{
    return row < 0 || row >= rowCount() ? -1 : rows_[size_t(row)].position;
}

QString TitleListModel::iconKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int icon = rows_[size_t(row)].icon;
    // Icon number n names the nth image key. A 0, or a number past the keys, gives an empty key.
    return icon > 0 && icon <= imageKeys_.size() ? imageKeys_.at(icon - 1) : QString();
}

// No signal is sent here; after keys change, keysChanged tells the view once for all rows.
void TitleListModel::setKey(int row, QChar keyLetter, int32_t position)
{
    if (row < 0 || row >= rowCount())
        return;
    rows_[size_t(row)].keyLetter = keyLetter.unicode();
    rows_[size_t(row)].position = position;
}

void TitleListModel::keysChanged()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1), {KeyRole, PositionRole});
}

int TitleListModel::findKey(const QString& key) const
{
    // A key is one letter and the position in decimal without leading zeros.
    if (key.size() < 2)
        return -1;
    bool ok = false;
    const int32_t position = key.mid(1).toInt(&ok);
    // The round trip rejects forms that toInt accepts but a key never has, so "K012" gives -1.
    if (!ok || QString::number(position) != key.mid(1))
        return -1;
    // Looked for from the end, where new rows are added (keys are unique).
    const char16_t letter = key.at(0).unicode();
    // The loop counts down from the size, so an empty list skips it.
    for (size_t i = rows_.size(); i-- > 0;)
        if (rows_[i].position == position && rows_[i].keyLetter == letter)
            return int(i);
    return -1;
}

// ---- order

void TitleListModel::sortByColumn(int column, bool descending)
{
    if (column < 0 || column >= kColumns)
        return;
    const size_t n = rows_.size();
    // Each text is decoded once up front, not on every comparison.
    std::vector<QString> texts(n);
    for (size_t i = 0; i < n; ++i)
        texts[i] = decoded(rows_[i], column);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows whose texts are equal without case keep their present order. An
    // earlier sort's order therefore survives among ties.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(texts[size_t(a)], texts[size_t(b)], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    applyOrder(order);
}

void TitleListModel::reverse()
{
    std::vector<int> order(rows_.size());
    // Filling from the back gives n-1 down to 0; with three rows the order is 2, 1, 0.
    std::iota(order.rbegin(), order.rend(), 0);
    applyOrder(order);
}

void TitleListModel::applyOrder(const std::vector<int>& order)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(order.size());
    std::vector<TitleRow> arranged(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        arranged[i] = rows_[size_t(order[i])];
        // newRowOf maps each old row to its new one. With order 2, 0, 1, old row 2 goes to row 0.
        newRowOf[size_t(order[i])] = int(i);
    }
    rows_.swap(arranged);
    // The current row, the selection and the highlight stay on their titles.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to << index(newRowOf[size_t(i.row())], i.column());
    // The highlight is a persistent index too, so it follows its title.
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- drop highlight

void TitleListModel::setHighlight(const QModelIndex& at, const QBrush& background, const QBrush& foreground)
{
    const QModelIndex old = highlight_;
    // The highlight is stored on column 0, so a cell in any column marks the whole row. An invalid
    // index removes the highlight.
    highlight_ = at.isValid() ? QPersistentModelIndex(at.siblingAtColumn(0)) : QPersistentModelIndex();
    highlightBackground_ = background;
    highlightForeground_ = foreground;
    const QList<int> roles = {Qt::BackgroundRole, Qt::ForegroundRole};
    // The old row and the new one are both repainted. When they are the same row, it gets two
    // notices.
    if (old.isValid())
        Q_EMIT dataChanged(index(old.row(), 0), index(old.row(), kColumns - 1), roles);
    if (highlight_.isValid())
        Q_EMIT dataChanged(index(highlight_.row(), 0), index(highlight_.row(), kColumns - 1), roles);
}

// ---- item model

int TitleListModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TitleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TitleListModel::data(const QModelIndex& at, int role) const
{
    if (!at.isValid() || at.row() >= rowCount() || at.column() >= kColumns)
        return QVariant();
    const int row = at.row();
    const TitleRow& r = rows_[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return decoded(r, at.column());
    case Qt::DecorationRole:
        // The icon shows in column 0 only.
        if (at.column() == 0 && r.icon > 0 && r.icon <= images_.size())
            return images_.at(r.icon - 1);
        return QVariant();
    case Qt::BackgroundRole:
        return highlight_.isValid() && highlight_.row() == row ? QVariant(highlightBackground_) : QVariant();
    case Qt::ForegroundRole:
        return highlight_.isValid() && highlight_.row() == row ? QVariant(highlightForeground_) : QVariant();
    case KeyRole: return key(row);
    case IconKeyRole: return iconKey(row);
    case PositionRole: return r.position;
    default: return QVariant();
    }
}

QVariant TitleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0
        && section < kColumns)
        return headers_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TitleListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    headers_[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TitleListModel::flags(const QModelIndex& at) const
{
    // The root accepts drops, so files can land on the list's empty area. Rows take no drops and
    // are neither editable nor draggable.
    if (!at.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
