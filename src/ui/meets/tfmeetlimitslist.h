// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/limitslist.h"
#include "meets/meetentries.h"
#include "reports/limitslistreport.h"
#include "ui/reports/toxaprintdlg.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The printed limits list of the current meet: the members of a stored filter (default the
// active members), with the events they qualified for in the qualifying period.
// Settings (section TFMeetLimitsList): the two options as tagged controls, and the chosen filter
// by name under Filter (empty: the active members).
class TFMeetLimitsList : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMeetLimitsList")
public:
    TFMeetLimitsList(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFMeetLimitsList() override;

    bool open(int meetId);
    QComboBox *filterChoice() const { return m_filter; }
    QCheckBox *withUnlimited() const { return m_withUnlimited; }
    QCheckBox *onlyWithLimit() const { return m_onlyWithLimit; }
    // The lines of the last output.
    const QList<meets::LimitsLine> &lines() const { return m_lines; }

    void setupReport(reports::TOxaReport &report) override;
    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;
    void LoadSettings() override;
    void SaveSettings() override;

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    void chooseFilter(const QString &name);

    db::TDmoClub &m_dm;
    std::optional<meets::MeetEvents> m_meet;
    QComboBox *m_filter = nullptr;
    QCheckBox *m_withUnlimited = nullptr;
    QCheckBox *m_onlyWithLimit = nullptr;
    QList<meets::LimitsLine> m_lines;
    std::unique_ptr<reports::LimitsListReport> m_list;
};

} // namespace zirmel::ui
