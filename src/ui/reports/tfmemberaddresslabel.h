// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/addresslabels.h"
#include "ui/reports/toxalabeldlg.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFrFilterSelect;

// "Adressetiketten drucken": the addresses of the members a filter chooses on labels, one per
// member or per household, with an optional sender line and the member numbers.
class TFMemberAddressLabel : public TOxaLabelDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberAddressLabel")
public:
    explicit TFMemberAddressLabel(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::AddressLabels &labels() { return static_cast<reports::AddressLabels &>(labelList()); }
    TFrFilterSelect *filterSelect() const { return m_filter; }
    QSpinBox *unusedFirst() const { return m_unused; }
    QCheckBox *memberIds() const { return m_ids; }
    QLineEdit *sender() const { return m_sender; }

    void LoadSettings() override;
    void SaveSettings() override;

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    TFrFilterSelect *m_filter;
    QSpinBox *m_unused;
    QCheckBox *m_ids;
    QLineEdit *m_sender;
};

} // namespace zirmel::ui
