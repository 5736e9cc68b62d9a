// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "ui/common/toxafbrowsedataset.h"

#include <functional>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The events of the current meet ("Veranstaltung - Wettkampfstruktur"), in session and number
// order, with the event editor behind new and edit, the sessions window, and the copy of the
// structure of another meet. Only for ordinary meets; when it closes, the meet's state is
// computed again.
class TFEventBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFEventBrowse")
public:
    explicit TFEventBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);

    // The whole use: the type check (C/191 for a team meet), loading the events, the window,
    // the state refresh. Returns false when the window was not shown.
    static bool showFor(db::TDmoClub &dm, QWidget *parent);

    // Asks for a meet (the meet choice; tests replace it): its id, or -1 when cancelled.
    std::function<int(int initialId)> chooseMeet;

    void openSessions();
    // The copy of another meet's structure, with the question C/195 over existing events or
    // sessions.
    void copyStructure();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::TDmoClub &m_dm;
    QString m_meetText;
};

} // namespace zirmel::ui
