/*
 * Builds the fixed-size frameless splash window and keeps SplashEndFlag in step with its load and
 * unload. The constructor places the logo, name, description, version and message labels at fixed
 * pixel positions, then centres the window. Form_Load fills in the version and clears the flag.
 * Form_Unload sets the flag, at most once per load, and is also reached from a close.
 */
#include "mainwin/frmTitle.h"

#include "mainwin/mainwidgets.h"

#include "mainwin/mainstate.h"
#include "platform/qt/windowplace.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPainter>

QString ProductDescription() { return QStringLiteral("8bit Personal Computer Emulator Front End"); }

void SetLabelText(QLabel* label, const QString& text)
{
    // A copy is changed, so the caller's text stays as given. A lone CR is left as it is.
    label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

} // namespace

frmTitle::frmTitle(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmTitle"));
    // The label geometries below are laid out for this 440 by 250 size.
    setFixedSize(440, 250);
    setAutoFillBackground(true);

    imgLogo = makeLabel(this, "imgLogo", QString(), QRect(16, 16, 96, 96));
    imgLogo->setPixmap(TessaroLogo(96));
    lblProductName = makeLabel(this, "lblProductName", QStringLiteral("TESSARO"), QRect(128, 16, 296, 40));
    QFont big = lblProductName->font();
    big.setPixelSize(30);
    big.setBold(true);
    lblProductName->setFont(big);
    lblCompanyProduct = makeLabel(this, "lblCompanyProduct", ProductDescription(), QRect(128, 60, 296, 20));
    Label1 = makeLabel(this, "Label1", QStringLiteral("on MS Windows"), QRect(128, 80, 296, 20));
    lblVerTitle = makeLabel(this, "lblVerTitle", QStringLiteral("Ver"), QRect(128, 104, 32, 20));
    lblVer = makeLabel(this, "lblVer", QString(), QRect(160, 104, 120, 20));
    lblVer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg1 = makeLabel(this, "lblMsg1", QString(), QRect(16, 140, 408, 20));
    lblMsg2 = makeLabel(this, "lblMsg2", QString(), QRect(16, 164, 408, 20));
    lblLstKen = makeLabel(this, "lblLstKen", QString(), QRect(16, 200, 80, 20));
    lblLstKen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLstCap = makeLabel(this, "lblLstCap", QString(), QRect(100, 200, 200, 20));

    plat::centreOnScreen(this);
}

void frmTitle::Form_Load()
{
    // The two trailing line ends show as two empty lines below the version.
    SetLabelText(lblVer, AppVersionText() + QStringLiteral("\r\n\r\n"));
    SplashEndFlag = 0;
    // Clearing the guard lets a window that is loaded again be unloaded again.
    unloaded_ = false;
}

void frmTitle::Form_Unload()
{
    // A close after an explicit Form_Unload does not repeat it.
    if (unloaded_)
        return;
    unloaded_ = true;
    SplashEndFlag = 1;
}

void frmTitle::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    QWidget::closeEvent(e);
}
