// frmDirSansyo: the directory browser ("ディレクトリの参照"). The caller hands
// over its text box with InitDirSansyo and shows the dialog modally; OK
// writes the chosen (or newly created) directory into that box in Windows
// form, Cancel leaves it alone. Its "?" button asks its user for the help
// (helpRequested).
#pragma once

#include <QChar>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmDirSansyo : public QDialog {
    Q_OBJECT

public:
    explicit frmDirSansyo(QWidget* parent = nullptr);

    // Remembers the box to fill and the directory to open at: the box's
    // directory, or the current directory when the box names none.
    void InitDirSansyo(QLineEdit* box);

    // The drive letters this machine offers: Z: (the root of the file system)
    // and every drive of the Wine prefix ($WINEPREFIX/dosdevices).
    static QList<QChar> Drives();

    // The existing directory `path` names, in Windows form with the names
    // as stored on disk ("Z:\" for a root); nothing when there is none.
    static std::optional<QString> ExistingDir(const QString& path);

Q_SIGNALS:
    // The "?" button was pressed.
    void helpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool selectDrive(QChar letter);
    bool setListPath(const QString& path);
    void onDriveChanged(int index);
    void openItem(QListWidgetItem* item);
    void onOk();

    QLineEdit* txtSansyoDir = nullptr;
    QComboBox* drvSansyo = nullptr;
    QListWidget* dirSansyo = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelpContext = nullptr;

    QPointer<QLineEdit> SansyoTarget;
    QString SansyoStartDir;
    QString listPath_;
    bool needsLoad_ = true;
    bool quietDrive_ = false;
};
