/*
 * Builds a modal dialog with a message, a list of named DirectInput numbers and OK and Cancel
 * buttons. InitLoad only stores the key number text, the current number and the names. Each show
 * made by the program then rebuilds the message and the list from them, so InitLoad has to come
 * before the dialog is shown. OK passes the chosen number to the owner through SetDIKNo and
 * accepts. Cancel rejects without calling the owner.
 */
#include "emuopts/frmXm7WinOp2.h"

#include "emuopts/frmXm7WinOp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmXm7WinOp2::frmXm7WinOp2(frmXm7WinOp* owner) : FixedDialog(owner), owner_(owner)
{
    setObjectName(QStringLiteral("frmXm7WinOp2"));
    setWindowTitle(QStringLiteral("割り当てキーの選択"));
    setModal(true);

    auto* column = new QVBoxLayout(this);
    lblXm7WinOp2Msg_ = new QLabel(this);
    lblXm7WinOp2Msg_->setObjectName(QStringLiteral("lblXm7WinOp2Msg"));
    column->addWidget(lblXm7WinOp2Msg_);

    auto* choice = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("現在のキー"), this);
    label->setObjectName(QStringLiteral("Label1"));
    cbxDIKMap_ = new QComboBox(this);
    cbxDIKMap_->setObjectName(QStringLiteral("cbxDIKMap"));
    cbxDIKMap_->setEditable(false);
    cbxDIKMap_->setMaxVisibleItems(20);
    cbxDIKMap_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(cbxDIKMap_);
    choice->addWidget(label);
    choice->addWidget(cbxDIKMap_, 1);
    column->addLayout(choice);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    column->addLayout(buttons);

    // The list first in the tab order, then OK and Cancel.
    setTabOrder(cbxDIKMap_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmXm7WinOp2::InitLoad(const QString& keyNo, const QString& dikNo, const fm7keys::DikNameTable& names)
{
    keyNo_ = keyNo;
    dikNo_ = dikNo;
    names_ = names;
}

void frmXm7WinOp2::showEvent(QShowEvent* event)
{
    // Only a show requested by the program rebuilds the list. A show from the window system, such
    // as restoring the window, keeps whatever entry the user has picked.
    if (!event->spontaneous())
        Form_Load();
    FixedDialog::showEvent(event); // centres the window on the screen
}

void frmXm7WinOp2::Form_Load()
{
    lblXm7WinOp2Msg_->setText(QStringLiteral("キー番号") + keyNo_ + QStringLiteral("へ割り当てるキーを、\n") +
                              QStringLiteral("コンボボックスから選択して下さい。\n") +
                              QStringLiteral("([OK]で決定します)"));
    // Every named number from 1 up (0 is never listed); the current one is
    // chosen, else the first.
    bool numeric = false;
    // Blanks are ignored, so " 30 " gives 30. Text that is not a number leaves numeric false, no
    // entry matches, and the first entry is chosen.
    const int current = dikNo_.trimmed().toInt(&numeric);
    cbxDIKMap_->clear();
    int pick = 0;
    for (int n = 1; n < int(names_.size()); ++n) {
        if (names_[size_t(n)].isEmpty())
            continue;
        // The entry about to be added gets the current count as its index. With names only at 1
        // and 3 and current 3, pick becomes 1.
        if (numeric && n == current)
            pick = cbxDIKMap_->count();
        // The number is kept as item data, so skipping empty names never changes the value that is
        // read back.
        cbxDIKMap_->addItem(names_[size_t(n)], n);
    }
    // With nothing listed the index is -1, which cmdOK_Click treats as "no answer".
    cbxDIKMap_->setCurrentIndex(cbxDIKMap_->count() > 0 ? pick : -1);
    cbxDIKMap_->setFocus(Qt::OtherFocusReason);
}

void frmXm7WinOp2::cmdOK_Click()
{
    const int i = cbxDIKMap_->currentIndex();
    // An empty list gives nothing to hand back.
    if (i >= 0)
        owner_->SetDIKNo(keyNo_, QString::number(cbxDIKMap_->itemData(i).toInt()));
    // The dialog closes as accepted even when the empty list gave nothing to hand back.
    accept();
}
