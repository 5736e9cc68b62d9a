// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/clubdatabase.h"
#include "db/oxaadoclientdataset.h"
#include "db/oxaadoconnection.h"
#include "ui/db/datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::ui::DataSetModel;

// The test fixture lives through all test functions, so m_dir is shared. Each init() deletes and
// recreates m.db inside it.
class TstDataSetModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The file from the previous test is removed so that CreateClubDatabase starts from empty.
        // cleanup() closes the connection first so the file can be removed.
        QFile::remove(m_dir.filePath(QStringLiteral("m.db")));
        QVERIFY(CreateClubDatabase(m_c, m_dir.filePath(QStringLiteral("m.db"))).ok());
        // Zürcher has a birth date, Aebi has BIRTHDATE 0 and ACTIVE 0, and Öz has NULL. Together
        // they cover a set date, the "not set" zero and NULL.
        QVERIFY(m_c.ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, BIRTHDATE, ACTIVE) values "
                                           "(1, 'Zürcher', 40000, 1), (2, 'Aebi', 0, 0), (3, 'Öz', NULL, 1)")).ok());
    }
    void cleanup() { m_c.Close(); }

    void followsTheDataset()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select MEMBERSID, LASTNAME, BIRTHDATE, ACTIVE from MEMBERS"),
                                QStringLiteral("MEMBERSID"));
        QVERIFY(ds.AddCalcField(QStringLiteral("Shown"), FieldType::String, 20).ok());
        ds.onCalcFields = [](DataRow &r) { r.setValue(QStringLiteral("Shown"), r.asString(QStringLiteral("LASTNAME")).toUpper()); };
        ds.AddIndex(QStringLiteral("NAME"), QStringLiteral("LASTNAME"));
        DataSetModel model(&ds);
        // The tester checks the model's signals and indexes after every change during this test,
        // not only at the QCOMPARE lines.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The model is built on a closed dataset and shows no rows. Opening the dataset must make
        // the rows appear without any call on the model.
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(ds.open().ok());
        QCOMPARE(model.rowCount(), 3);
        model.setColumns({{QStringLiteral("LASTNAME"), QStringLiteral("Name")}, {QStringLiteral("BIRTHDATE"), QString()},
                          {QStringLiteral("ACTIVE"), QString()}, {QStringLiteral("Shown"), QString()}});
        model.setEditable(true);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        // An empty title falls back to the field name.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("BIRTHDATE"));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Zürcher"));
        QVERIFY(!model.data(model.index(0, 1)).toString().isEmpty());
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString());          // 0: not set
        QCOMPARE(model.data(model.index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Calculated fields are not editable, even with setEditable(true).
        QVERIFY(!(model.flags(model.index(0, 3)) & Qt::ItemIsEditable));

        // A new order resets the model; an edit in place changes one row.
        QVERIFY(ds.setIndexName(QStringLiteral("NAME")).ok());
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Aebi"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // An edit that keeps the row in place sends one dataChanged, and the calculated field is
        // recomputed at once.
        QVERIFY(model.setData(model.index(2, 0), QStringLiteral("Zwahlen")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(2, 3)).toString(), QStringLiteral("ZWAHLEN"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Öz"));
        // Ärni sorts between Aebi and Öz, so the edited row moves from 2 to 1 and currentRow()
        // follows it.
        QVERIFY(model.setData(model.index(2, 0), QStringLiteral("Ärni")));          // moves up, Ä with A
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Ärni"));
        QCOMPARE(model.currentRow(), 1);
        QVERIFY(model.setData(model.index(0, 2), int(Qt::Checked), Qt::CheckStateRole));
        QVERIFY(ds.ApplyUpdates().ok());
        // ApplyUpdates writes every pending change. The rename of ID 1 and the ACTIVE flag set on
        // Aebi are both in the result.
        QCOMPARE(m_c.SelectList(QStringLiteral("select LASTNAME || ACTIVE from MEMBERS order by MEMBERSID")).value(),
                 QStringLiteral("Ärni1,Aebi1,Öz1"));

        // Rows added and deleted while the display is suspended arrive in one reset.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // While controls are disabled, append and post do not reach the model, and rowCount stays
        // at 3. enableControls() then sends one modelReset with all four rows.
        ds.disableControls();
        QVERIFY(ds.append().ok());
        ds.setValue(QStringLiteral("MEMBERSID"), 4);
        ds.setValue(QStringLiteral("LASTNAME"), QStringLiteral("Neu"));
        QVERIFY(ds.post().ok());
        QCOMPARE(model.rowCount(), 3);
        ds.enableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 4);
        model.setCurrentRow(3);
        // setCurrentRow counts from 0 and recNo from 1, so row 3 is record 4.
        QCOMPARE(ds.recNo(), 4);
        ds.close();
        QCOMPARE(model.rowCount(), 0);
    }

    void inAView()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from MEMBERS"), QStringLiteral("MEMBERSID"));
        QVERIFY(ds.open().ok());
        DataSetModel model(&ds);
        QTableView view;
        view.setModel(&model);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.model()->rowCount(), 3);
        // Deleting through the dataset must remove the row from the view as well. The visualRect
        // check shows the view still lays out the remaining rows.
        QVERIFY(ds.deleteRecord().ok());
        QCOMPARE(view.model()->rowCount(), 2);
        QVERIFY(view.visualRect(model.index(1, 1)).isValid());
    }

private:
    QTemporaryDir m_dir;
    TOxaADOConnection m_c;
};

QTEST_MAIN(TstDataSetModel)
#include "tst_datasetmodel.moc"
