// The rows of the title list: for each title its record position, its key
// letter, its icon and its six list texts. The texts are kept as the list
// file holds them (CP932) and decoded only when a row is shown, searched or
// sorted, so that a list of tens of thousands of titles costs little more
// than reading its file.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// One row of the title list. Its texts lie one after the other in the
// model's byte store: CP932 as read from the list file, or UTF-16 for a row
// added from texts.
struct TitleRow {
    static constexpr int kTexts = 6;
    uint32_t textAt = 0;
    std::array<uint16_t, kTexts> length{}; // bytes of each text
    int32_t position = 0;
    char16_t keyLetter = 0;
    uint8_t icon = 0;
    bool utf16 = false;
};

class TitleListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Title, genre, maker, free column 1, free column 2, sale date.
    static constexpr int kColumns = TitleRow::kTexts;
    enum Role {
        KeyRole = Qt::UserRole, // the row key: key letter & record position
        IconKeyRole,            // the image-list key of the row's icon ("" for none)
        PositionRole,           // the record position (int)
    };
    // The six texts of a row, in column order.
    using Texts = std::array<QString, kColumns>;
    using StoredTexts = std::array<QByteArrayView, kColumns>;

    explicit TitleListModel(QObject* parent = nullptr);

    // The row images and their keys (upper-case extensions), in one order.
    void setImages(const QStringList& keys, const QList<QIcon>& icons);
    // The image of a start file: 1-based into the images, 0 for none. The
    // stored form looks at the CP932 bytes (a "." byte is always a full
    // stop, and an image key is plain ASCII); both give the image whose key
    // is GetExt of the start file.
    uint8_t iconOf(const QString& startFile) const;
    uint8_t iconOfStored(QByteArrayView startFile) const;

    // Rows made apart from the model and handed over whole (the reload).
    class Batch {
    public:
        void reserve(qsizetype rows, qsizetype textBytes);
        // A row whose texts are the CP932 bytes the list file holds.
        void addStored(QChar keyLetter, int32_t position, const StoredTexts& texts, uint8_t icon);
        qsizetype size() const { return qsizetype(rows_.size()); }

    private:
        friend class TitleListModel;
        std::vector<TitleRow> rows_;
        QByteArray arena_;
    };
    // Replaces every row by the batch's rows.
    void reset(Batch&& batch);
    void clear();
    // Appends one row with these texts.
    void append(QChar keyLetter, int32_t position, const Texts& texts, uint8_t icon);
    // A row takes new texts and icon; its key stays.
    void replaceTexts(int row, const Texts& texts, uint8_t icon);
    void removeAt(int row);

    // ---- what a row holds
    QString text(int row, int column) const;
    QString key(int row) const;
    QChar keyLetter(int row) const;
    int32_t position(int row) const;
    QString iconKey(int row) const;
    // Gives a row a new key without telling the views; keysChanged() tells
    // them once after a run of re-keyings.
    void setKey(int row, QChar keyLetter, int32_t position);
    void keysChanged();
    // The row carrying a key; -1 when none does. New rows are at the end,
    // so the search starts there.
    int findKey(const QString& key) const;

    // ---- order
    // Sorts the rows once by a column's texts (the comparison the list has
    // always used: letter case aside, equal texts keeping their order);
    // current row and selection follow their rows.
    void sortByColumn(int column, bool descending);
    // Turns the order of the rows round.
    void reverse();

    // ---- the drop highlight (a second, temporary highlight of one row)
    void setHighlight(const QModelIndex& index, const QBrush& background, const QBrush& foreground);
    QModelIndex highlight() const { return highlight_; }

    // ---- item model
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void applyOrder(const std::vector<int>& order);
    void appendTexts(TitleRow& r, const Texts& texts);
    QString decoded(const TitleRow& r, int column) const;

    std::vector<TitleRow> rows_;
    QByteArray arena_;
    QStringList headers_;
    QStringList imageKeys_;
    QList<QIcon> images_;
    QPersistentModelIndex highlight_;
    QBrush highlightBackground_, highlightForeground_;
};

