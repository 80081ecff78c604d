// frmJ80Rom ("j80 ROM情報設定"): the files j80 needs besides its program
// (four ROM images with their load addresses, the CRT and KEY files, the PEN
// directory). It edits Cfg in memory only; the settings dialog decides
// whether they reach TESSARO.CFG.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class QLineEdit;

namespace j80ui {
struct Row;
}

// Shows the j80 ROM settings modally; returns when they have closed.
void ShowFrmJ80Rom(QWidget* owner);

class frmJ80Rom : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog and loads it from Cfg.
    explicit frmJ80Rom(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();

    void done(int result) override;

protected:
    // Showing the dialog again loads it afresh from Cfg.
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    // Validates every row, then stores them all; false (after one message,
    // with Cfg untouched) at the first row that cannot be stored.
    bool PutJ80RomData();
    void browse(const j80ui::Row& row);
    // The default load address of a ROM row whose box names an existing file.
    void setDefaultAddress(const j80ui::Row& row);

    QLineEdit* box(const char* name) const;

    QHash<QString, QLineEdit*> boxes_;
    bool loaded_ = false;
};
