// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/memberexport.h"
#include "ui/core/toxaform.h"

class QCheckBox;
class QComboBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFrFilterSelect;
class FileEdit;

// "Mitgliederdaten, alles": the chosen members into a tab-separated text or a dBase table, for
// a word processor's mail merge. Its children export addresses and fees.
class TFMemberExportAll : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberExportAll")
public:
    explicit TFMemberExportAll(db::TDmoClub &dm, QWidget *parent = nullptr);

    FileEdit *fileField() const { return m_file; }
    QComboBox *fileType() const { return m_type; }
    TFrFilterSelect *filterSelect() const { return m_filter; }
    QCheckBox *onlyNotPaid() const { return m_onlyNotPaid; }
    void exportNow();

protected:
    TFMemberExportAll(db::TDmoClub &dm, reports::ExportKind kind, const QString &formName, const QString &caption,
                      QWidget *parent);

private:
    void build();

    db::TDmoClub &m_dm;
    reports::ExportKind m_kind;
    QString m_label;
    FileEdit *m_file = nullptr;
    QComboBox *m_type = nullptr;
    TFrFilterSelect *m_filter = nullptr;
    QCheckBox *m_onlyNotPaid = nullptr;
};

// "Mitgliederdaten, Adressen": one address per member or household.
class TFMemberExportAddress : public TFMemberExportAll
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberExportAddress")
public:
    explicit TFMemberExportAddress(db::TDmoClub &dm, QWidget *parent = nullptr);

protected:
    using TFMemberExportAll::TFMemberExportAll;
};

// "Mitgliederdaten, Beiträge": the address with the fees of each member of the household.
class TFMemberExportFee : public TFMemberExportAddress
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberExportFee")
public:
    explicit TFMemberExportFee(db::TDmoClub &dm, QWidget *parent = nullptr);
};

} // namespace zirmel::ui
