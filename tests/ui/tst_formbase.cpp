// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/toxaform.h"
#include "ui/core/statuslinedisplay.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace zirmel;
using namespace zirmel::ui;
using test::ModalAnswerer;
using test::pressButton;

namespace {

// An edit dialog as the program builds them: two pages of labelled fields, OK and Cancel.
class SampleDialog : public TOxaForm
{
public:
    // The object name "FSample" is the key under which the window's placement is stored in the
    // "Windows" section. fitsIntoTheScreen writes there.
    SampleDialog()
    {
        setObjectName(QStringLiteral("FSample"));
        // Turns on the question before typed changes are dropped, which discardAsks checks.
        setAsksBeforeDiscarding(true);
        auto *layout = new QVBoxLayout(this);
        tabs = new QTabWidget;
        auto *first = new QWidget;
        auto *firstForm = new QFormLayout(first);
        // Prefilled as "Meier", so typing in discardAsks yields "Meier-Muster".
        name = new QLineEdit(QStringLiteral("Meier"));
        auto *nameLabel = new QLabel(QStringLiteral("&Name:"));
        // The buddy ties the label to the field. A field error then names the field by the label
        // text without its '&', e.g. "Geburtsdatum:".
        nameLabel->setBuddy(name);
        firstForm->addRow(nameLabel, name);
        active = new QCheckBox(QStringLiteral("Mitglied ist &AKTIV"));
        firstForm->addRow(active);
        auto *second = new QWidget;
        auto *secondForm = new QFormLayout(second);
        birthDate = new QLineEdit;
        auto *dateLabel = new QLabel(QStringLiteral("Geb&urtsdatum:"));
        dateLabel->setBuddy(birthDate);
        secondForm->addRow(dateLabel, birthDate);
        tabs->addTab(first, QStringLiteral("Person"));
        tabs->addTab(second, QStringLiteral("Zusatzinfo"));
        layout->addWidget(tabs);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        // Cancel is connected to the overriding reject, so every leave through it is counted.
        connect(buttons, &QDialogButtonBox::rejected, this, &SampleDialog::reject);
        layout->addWidget(buttons);
        cancel = buttons->button(QDialogButtonBox::Cancel);
    }
    // Counts each call, then leaves the rest of rejecting to the base class.
    void reject() override
    {
        ++rejects;
        TOxaForm::reject();
    }

    QTabWidget *tabs;
    QLineEdit *name;
    QCheckBox *active;
    QLineEdit *birthDate;
    QPushButton *cancel;
    int rejects = 0;
};

} // namespace

// What the dialog base gives every dialog: an error line of its own while modal, field errors
// that name the field, the question before typed changes are dropped, a place on the screen.
class TstFormBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modalErrorLine();
    void fieldErrorNamesTheField();
    void discardAsks_data();
    void discardAsks();
    void fitsIntoTheScreen_data();
    void fitsIntoTheScreen();
    void tallPagesScroll();

private:
    QTemporaryDir m_dir;
    // Collects what reaches the status receiver while no dialog takes the texts.
    QStringList m_mainLine;
};

void TstFormBase::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    // The settings file lives in the temporary directory. The stored window placements of
    // fitsIntoTheScreen go there.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    // Stands in for the main window's line.
    core::setStatusReceiver([this](const QString &text, core::StatusKind) { m_mainLine << text; });
}

void TstFormBase::modalErrorLine()
{
    m_mainLine.clear();
    SampleDialog dialog;
    QStringList seen;
    ModalAnswerer answer([&](QWidget *w) {
        if (w != &dialog)
            return false;
        QLabel *line = dialog.errorLine();
        // Sent while the dialog runs modally, so the text lands on the dialog's own line, shown
        // with a leading space and the red style.
        core::ShowStatusError(QStringLiteral("Fehler"));
        seen << line->text() << QString::number(line->isVisible()) << line->styleSheet();
        // The line holds the message 8 ticks of 500 ms, as the main window's does.
        QTest::qWait(StatusLineDisplay::tickMs * (StatusLineDisplay::ticksShown - 1));
        seen << QString::number(line->isVisible());
        QTest::qWait(StatusLineDisplay::tickMs * 2);
        seen << QString::number(line->isVisible());
        // Accepting inside the callback ends exec with Accepted.
        dialog.accept();
        return true;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(seen, (QStringList{QStringLiteral(" Fehler"), QStringLiteral("1"),
                                QStringLiteral("QLabel { color: white; background: red; font-weight: bold; }"),
                                QStringLiteral("1"), QStringLiteral("0")}));
    // Nothing reached the line under the dialog; after it closed, the texts go there again.
    QCOMPARE(m_mainLine, QStringList());
    // Once the dialog has closed, the texts reach the receiver again.
    core::ShowStatusError(QStringLiteral("danach"));
    QCOMPARE(m_mainLine, QStringList{QStringLiteral("danach")});
}

void TstFormBase::fieldErrorNamesTheField()
{
    m_mainLine.clear();
    SampleDialog dialog;
    QStringList seen;
    ModalAnswerer answer([&](QWidget *w) {
        if (w != &dialog)
            return false;
        // The error for birthDate switches to page 1, focuses the field and prefixes
        // "Geburtsdatum:". The checkbox error then uses the checkbox text and switches back to
        // page 0.
        dialog.showFieldError(dialog.birthDate, core::GetText(u'G', 45));
        seen << dialog.errorLine()->text().trimmed() << QString::number(dialog.tabs->currentIndex())
             << QString::number(dialog.birthDate->hasFocus());
        dialog.showFieldError(dialog.active, QStringLiteral("Nicht erlaubt."));
        seen << dialog.errorLine()->text().trimmed() << QString::number(dialog.tabs->currentIndex());
        dialog.accept();
        return true;
    });
    dialog.exec();
    QCOMPARE(seen, (QStringList{QStringLiteral("Geburtsdatum: Ungültige oder fehlende Eingabe."), QStringLiteral("1"),
                                QStringLiteral("1"), QStringLiteral("Mitglied ist AKTIV: Nicht erlaubt."),
                                QStringLiteral("0")}));
    // No field error reached the line under the dialog.
    QCOMPARE(m_mainLine, QStringList());
}

// Six rows: Escape, Cancel or close, each with nothing typed (no question) or with typing (two
// questions, the first answered No and the second Yes).
void TstFormBase::discardAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("questions");
    for (const char *how : {"Escape", "Cancel", "close"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, untouched").arg(QLatin1String(how)))) << how << false << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1, typed").arg(QLatin1String(how)))) << how << true << 2;
    }
}

void TstFormBase::discardAsks()
{
    QFETCH(QString, how);
    QFETCH(bool, typed);
    QFETCH(int, questions);
    SampleDialog dialog;
    QStringList texts;
    QList<bool> defaultsNo;
    QList<bool> openAfterNo;
    ModalAnswerer answer([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            texts << box->text();
            // Records, for each question, whether No is the default button.
            defaultsNo << (box->defaultButton() == box->button(QMessageBox::No));
            // The first question is answered No: the dialog stays with what was typed.
            return pressButton(w, texts.size() == 1 ? QMessageBox::No : QMessageBox::Yes);
        }
        if (w != &dialog)
            return false;
        if (typed) {
            // A typed change, plus a page switch; only the typing is what counts as a change here.
            QTest::keyClicks(dialog.name, QStringLiteral("-Muster"));
            dialog.tabs->setCurrentIndex(1);
        }
        auto leave = [&] {
            if (how == u"Escape")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else if (how == u"Cancel")
                dialog.cancel->click();
            else
                dialog.close();
        };
        leave();
        // Untouched, the first leave closes the dialog. With typing, the No answer keeps it open,
        // so a second leave follows and is answered Yes.
        openAfterNo << dialog.isVisible();
        if (dialog.isVisible())
            leave();
        return true;
    });
    // Each row ends rejected, whichever way the dialog was left.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(texts.size(), questions);
    if (typed) {
        QCOMPARE(texts.first(), QStringLiteral("Änderungen verwerfen?"));
        QCOMPARE(defaultsNo, (QList<bool>{true, true}));
        QCOMPARE(openAfterNo, QList<bool>{true});
        // After No, the typed text is still there.
        QCOMPARE(dialog.name->text(), QStringLiteral("Meier-Muster"));
    } else {
        QCOMPARE(openAfterNo, QList<bool>{false});
    }
    // The dialog's own reject ran once, after the question.
    QCOMPARE(dialog.rejects, 1);
}

void TstFormBase::fitsIntoTheScreen_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QSize>("size");
    // Saved on a larger screen, or at another scale factor.
    QTest::newRow("too wide and far right") << QStringLiteral("1400,100,2400,700,0") << QSize(500, 400);
    QTest::newRow("too tall") << QStringLiteral("10,10,600,1900,0") << QSize(500, 400);
    QTest::newRow("hanging over the bottom right") << QStringLiteral("1500,950,700,500,0") << QSize(500, 400);
    // Nothing saved, but built larger than the screen.
    QTest::newRow("built too large") << QString() << QSize(3000, 2500);
}

void TstFormBase::fitsIntoTheScreen()
{
    QFETCH(QString, stored);
    QFETCH(QSize, size);
    // Written before the dialog exists, so the placement is there whenever the base reads it.
    core::globalSettings()->writeString(QStringLiteral("Windows"), QStringLiteral("FSample"), stored);
    SampleDialog dialog;
    dialog.resize(size);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    // The whole frame must lie inside the available area. On failure the message gives the
    // position and size.
    QVERIFY2(area.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dialog.x()).arg(dialog.y()).arg(dialog.width()).arg(dialog.height())));
    dialog.hide();
}

void TstFormBase::tallPagesScroll()
{
    // A page taller than the screen (a large font, scale factor 2): it scrolls, and OK and
    // Cancel below it stay on the screen.
    core::globalSettings()->writeString(QStringLiteral("Windows"), QStringLiteral("FSample"), QString());
    SampleDialog dialog;
    dialog.behaviour().scrollPagesWhenSmall = true;
    // A minimum height of 1500 makes the second page taller than the available area.
    dialog.birthDate->setMinimumHeight(1500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    QVERIFY(area.contains(dialog.frameGeometry()));
    // Cancel's rectangle, mapped into dialog coordinates, must lie inside the dialog, so the
    // button is not cut off below the scrolled page.
    const QRect cancel(dialog.cancel->mapTo(&dialog, QPoint(0, 0)), dialog.cancel->size());
    QVERIFY(dialog.rect().contains(cancel));
    // The pages keep their captions and order, and a field error still finds its page.
    QCOMPARE(dialog.tabs->tabText(1), QStringLiteral("Zusatzinfo"));
    dialog.showFieldError(dialog.birthDate, QStringLiteral("x"));
    QCOMPARE(dialog.tabs->currentIndex(), 1);
    dialog.hide();
}

QTEST_MAIN(TstFormBase)
#include "tst_formbase.moc"
