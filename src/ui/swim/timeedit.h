// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/swimtime.h"

#include <QLineEdit>

namespace zirmel::ui {

// The field in which a swim time is typed. Its text is the time edit text of the swim library:
// the eight-character time (" 1:02.34") and, in an entry-time field, the pool letter ("S", "L",
// "Y" or a blank) in the tenth character. The user may type freely ("62.34", "1.02.3", "1:02.34 L");
// when editing ends the text is put back into that form.
//
// The field comes in two widths: the narrow form has room for times below ten minutes, the wide
// form for two-digit minutes. Setting a time above NarrowEditMax switches to the wide form.
class TimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    // withPool: an entry-time field that carries the pool letter.
    explicit TimeEdit(bool withPool = false, QWidget *parent = nullptr);

    bool hasPool() const { return m_withPool; }

    // The typed time; 0 when the field holds no time.
    swim::SwimTime value() const;
    // The ENTRYTIMEPOOL of the typed letter: 0 none, 1 "S", 2 "L", 3 "Y"; always 0 without pool.
    int entryTimePool() const;
    // Shows a time (nothing for 0 or less) and, in an entry-time field, the pool's letter.
    void setValue(swim::SwimTime time, int entryTimePool);
    void setValue(swim::SwimTime time) { setValue(time, entryTimePool()); }
    void setEntryTimePool(int entryTimePool) { setValue(value(), entryTimePool); }

    bool isWide() const { return m_wide; }
    void setWide(bool wide);

    // The typed text in the time edit form ("1:2.3 l" gives " 1:02.3*  L").
    QString normalisedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Editing ended and the text was put into its form.
    void valueEdited();

private:
    void normalise();

    bool m_withPool;
    bool m_wide = false;
};

} // namespace zirmel::ui
