// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "reports/memberclub.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/controls.h"
#include "ui/reports/feewindows.h"
#include "ui/reports/memberexportwindows.h"
#include "ui/reports/registrationwindows.h"
#include "ui/reports/toxastatusdlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::ui;

namespace {

// Answers the message boxes in order (OK when the list is used up), leaves the status dialog
// to its job and records the boxes' texts.
struct Answers
{
    QList<QMessageBox::StandardButton> buttons;
    // Text of each message box met, in order.
    QStringList texts;

    // Returns false for the status dialog and for any window that is neither, and the result of
    // pressing the button for a message box.
    bool operator()(QWidget *modal)
    {
        if (qobject_cast<TOxaStatusDlg *>(modal))
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            const auto b = buttons.isEmpty() ? QMessageBox::Ok : buttons.takeFirst();
            return test::pressButton(modal, b);
        }
        return false;
    }
};

} // namespace

// The mass marks ask before they write and then change all members at once; the export window
// asks before it replaces a file.
class TstLetterWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void feeMarkAsksFirst();
    void exportAsksBeforeReplacing();
    void registrationMarks();

private:
    int count(const QString &sql);

    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
    // Numbers the settings file of each test.
    int m_run = 0;
};

void TstLetterWindows::initTestCase()
{
    // The language is the one found by the code "us"; the message texts compared below come from
    // its files.
    core::TLanguage::create(core::TLanguage::languageIndex(QStringLiteral("us")), -1, -1,
                            test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(core::TLanguage::instance().isLoaded());
    // A non-empty C/43 shows that the message texts were loaded and not only the index set.
    QVERIFY(!core::GetText(u'C', 43).isEmpty());
}

void TstLetterWindows::init()
{
    // A new settings file per test, named by the run counter, so a section stored by one test is
    // not read by the next.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel%1.INI").arg(++m_run)));
    // Removes the database of the previous test, so openMemberClub does not find that test's
    // changes.
    QFile::remove(m_dir.filePath(QStringLiteral("club.db")));
    m_dm = test::openMemberClub(m_dir);
    QVERIFY(m_dm);
}

void TstLetterWindows::cleanup()
{
    // Closes the data module before the next init replaces the database file.
    m_dm.reset();
}

int TstLetterWindows::count(const QString &sql)
{
    const auto v = m_dm->connection().SelectValue(sql);
    // -1 marks a query that gave no value, distinct from a count of 0.
    return v ? v->toInt() : -1;
}

void TstLetterWindows::feeMarkAsksFirst()
{
    TFMemberSetPayedFlag window(*m_dm);
    // The group mask is typed in lower case and still matches the members of group B2.
    window.groups()->setText(QStringLiteral("b2"));
    {
        Answers answers{{QMessageBox::No}, {}};
        // std::ref makes the answerer call this very object, so the recorded texts and the used-up
        // buttons are seen here after the block.
        test::ModalAnswerer answerer(std::ref(answers));
        window.start();
        // Beat, Carla and Dora are in B2.
        QCOMPARE(answers.texts, QStringList{massMarkQuestion(3)});
    }
    // No to the question leaves every fee mark unset.
    QCOMPARE(count(QStringLiteral("select count(*) from MEMBERS where FEEPAYED <> 0")), 0);
    {
        Answers answers{{QMessageBox::Yes}, {}};
        test::ModalAnswerer answerer(std::ref(answers));
        window.start();
        // Yes brings a second box that reports the three changed members.
        QCOMPARE(answers.texts, (QStringList{massMarkQuestion(3), QStringLiteral("3 members were changed.")}));
    }
    QCOMPARE(count(QStringLiteral("select count(*) from MEMBERS where FEEPAYED <> 0")), 3);
    // The mask is kept in the window's section for the next time.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("TFMemberSetPayedFlag"), QStringLiteral("EGroups")),
             QStringLiteral("b2"));
}

void TstLetterWindows::exportAsksBeforeReplacing()
{
    const QString file = m_dir.filePath(QStringLiteral("out.txt"));
    QFile::remove(file);
    TFMemberExportAddress window(*m_dm);
    // Typed without an extension; after the export the field holds out.txt.
    window.fileField()->setText(m_dir.filePath(QStringLiteral("out")));
    {
        Answers answers;
        test::ModalAnswerer answerer(std::ref(answers));
        window.exportNow();
        // With no buttons listed, the only box, the report, is answered OK.
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY(answers.texts.first().contains(QStringLiteral("6 records written.")));
    }
    QCOMPARE(window.fileField()->text(), file);
    const QByteArray first = test::readFile(file);
    QVERIFY(first.startsWith("ADDRESS1\tADDRESS2"));
    // Overwrites the export, so a refused replacement can be told from a new write.
    test::writeFile(file, "keep");
    {
        Answers answers{{QMessageBox::No}, {}};
        test::ModalAnswerer answerer(std::ref(answers));
        window.exportNow();
        QCOMPARE(answers.texts.size(), 1);
        // The question names the full path; No keeps the file as written above.
        QVERIFY(answers.texts.first().contains(file));
    }
    QCOMPARE(test::readFile(file), QByteArrayLiteral("keep"));
}

void TstLetterWindows::registrationMarks()
{
    TFRegistrationSetFlags window(*m_dm, QString());
    window.groups()->setText(QStringLiteral("A1"));
    // Marks the same group twice, each time answering Yes.
    for (int run = 0; run < 2; ++run) {
        Answers answers{{QMessageBox::Yes}, {}};
        test::ModalAnswerer answerer(std::ref(answers));
        window.start();
    }
    // Anna and Beat, one row each however often the mark is set.
    QCOMPARE(count(QStringLiteral("select count(*) from REGISTRATIONS where DORENEW <> 0")), 2);
    window.groups()->setText(QString());
    // Item 1 of the flag choice, with an empty mask covering all six members, clears the marks:
    // the two rows stay and none is marked.
    window.setFlag()->setItemIndex(1);
    {
        Answers answers{{QMessageBox::Yes}, {}};
        test::ModalAnswerer answerer(std::ref(answers));
        window.start();
        QCOMPARE(answers.texts.first(), massMarkQuestion(6));
    }
    QCOMPARE(count(QStringLiteral("select count(*) from REGISTRATIONS")), 2);
    QCOMPARE(count(QStringLiteral("select count(*) from REGISTRATIONS where DORENEW <> 0")), 0);
}

QTEST_MAIN(TstLetterWindows)
#include "tst_letterwindows.moc"
