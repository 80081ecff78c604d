// Window pieces the three converters share: a file slot (frame, version
// labels, status line, convert button), the hourglass, the fixed window
// border, the start-up message box, and the frame of the two list
// converters (start-up, version checks and the conversion road per slot).
#pragma once

#include "converters/frame.h"
#include "converters/convertfile.h"
#include "converters/version.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;

// One file slot as the window shows it. The controls are named after the
// slot's key: lblCfgOld, lblCfgNew, lblCfgComment, cmdCfgConv and so on.
struct SlotControls {
    QGroupBox* frame = nullptr;
    QLabel* lblOld = nullptr;
    QLabel* lblNew = nullptr;
    QLabel* lblComment = nullptr;
    QPushButton* cmdConv = nullptr; // null when the window converts all slots with one button
    QVBoxLayout* column = nullptr;  // the rows of the frame
    QHBoxLayout* extras = nullptr;  // the row of further controls, left of the button
};
// `newCaption`: "変換可能Ver" or "最新Ver". With an empty `buttonCaption`
// the slot has no button of its own.
SlotControls MakeSlot(QWidget* parent, const QString& key, const QString& frameName, const QString& caption,
                      const QString& newCaption, const QString& buttonCaption);
// The labels of a checked slot.
void ShowSlotCheck(const SlotControls& slot, const SlotCheck& check);

// The hourglass while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A fixed single border with a minimise but no maximise button, the size
// its contents want, centred on the screen.
void FixWindow(QWidget* window);

// The message box of a failed start-up.
void AppLoadError(const QString& text);

// The clock of the conversion road (the system clock unless a test sets it).
extern RoadClock ConvRoadClock;

// The window frame of PIVRAN01 and PIVRAN02.
class ConvFrame : public QWidget {
    Q_OBJECT

public:
    explicit ConvFrame(const QString& programName, QWidget* parent = nullptr);

    // The start-up: one instance, the environment, the converter's own
    // preparation, the version check of every slot. False when the program
    // ends here.
    bool Form_Load();

protected:
    struct Slot {
        SlotDef def;
        SlotControls ui;
        SlotState state = SlotState::Missing; // found by the version check
        u8* canConv = nullptr;               // the window's convertible flag of this file
        std::vector<QWidget*> further;       // enabled with a convertible file
        std::vector<QWidget*> disableAfter;  // disabled by a conversion (the button too)
        std::function<Converted(QByteArrayView)> convert;
        std::function<void()> beforeRoad;    // runs before the road, inside the flag test
        std::function<void(const QByteArray&)> afterConversion; // gets the new file
        QString completionTail;              // lines after "コンバート完了！！"
    };

    // The converter's own preparation (start-up step 8).
    virtual void PrepareConverter() {}
    // What the converter does once every slot is checked.
    virtual void AfterVersionCheck() {}
    // Checks every slot's file, in slot order.
    void CheckVersions();
    // Checks one slot's file: its labels, its flag and whether its controls
    // are usable follow what the file is now.
    void CheckSlot(Slot& slot);
    // The road of one slot; true when the file was converted.
    bool ConvertSlot(Slot& slot);
    QString FilePath(const Slot& slot) const;

    std::vector<Slot> slots_;
    QPushButton* cmdEnd = nullptr;
    const QString programName_;

private:
    ConvLock lock_;
};
