// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/tfrfilterselect.h"

#include "core/language.h"
#include "core/inifilebase.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "ui/members/tffilteredit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zirmel::ui {

// With withCollectAge, a second row holds the family-grouping age; without it, collectAge reports
// 99 and the ini keeps no CollectAge.
TFrFilterSelect::TFrFilterSelect(db::TDmoClub &dm, bool withCollectAge, QWidget *parent) : QGroupBox(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrFilterSelect"));
    setTitle(core::GetText(core::text::Members));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LblFilter"));
    auto *choose = new QPushButton(core::GetText(core::text::SelectEllipsis), this);
    choose->setObjectName(QStringLiteral("BtnChoose"));
    choose->setToolTip(core::GetText(core::text::EditChoiceMembers));
    auto *panel = new QToolButton(this);
    panel->setObjectName(QStringLiteral("BtnPanel"));
    panel->setText(QStringLiteral("M"));
    panel->setToolTip(core::GetText(core::text::ChooseMembersShown));
    auto *all = new QToolButton(this);
    all->setObjectName(QStringLiteral("BtnAll"));
    all->setText(QStringLiteral("*"));
    all->setToolTip(core::GetText(core::text::ChooseAllMembers));
    row->addWidget(m_label, 1);
    row->addWidget(choose);
    row->addWidget(panel);
    row->addWidget(all);
    layout->addLayout(row);
    connect(choose, &QPushButton::clicked, this, &TFrFilterSelect::choose);
    connect(panel, &QToolButton::clicked, this, &TFrFilterSelect::usePanel);
    connect(all, &QToolButton::clicked, this, &TFrFilterSelect::useAll);
    if (withCollectAge) {
        auto *ageRow = new QHBoxLayout;
        m_collectAge = new QSpinBox(this);
        m_collectAge->setObjectName(QStringLiteral("ECollectAge"));
        // 99 is both the upper limit and the start value, matching what collectAge returns when
        // there is no spin box.
        m_collectAge->setRange(0, 99);
        m_collectAge->setValue(99);
        auto *label = new QLabel(core::GetText(core::text::GroupFamiliesFromAge), this);
        label->setObjectName(QStringLiteral("LblCollectAge"));
        label->setBuddy(m_collectAge);
        ageRow->addWidget(label);
        ageRow->addWidget(m_collectAge);
        ageRow->addStretch(1);
        layout->addLayout(ageRow);
    }
    // update does nothing while the data module is closed, so the label stays empty until a later
    // update.
    update();
}

void TFrFilterSelect::setReference(const QString &reference)
{
    m_reference = reference;
    update();
    // Emitted on every call, even when the reference is the same as before.
    emit changed();
}

int TFrFilterSelect::collectAge() const
{
    return m_collectAge ? m_collectAge->value() : 99;
}

void TFrFilterSelect::setCollectAge(int age)
{
    // Without the spin box the age is dropped; with it, QSpinBox clamps values outside 0 to 99.
    if (m_collectAge)
        m_collectAge->setValue(age);
}

QString TFrFilterSelect::shortText() const
{
    return m_label->text();
}

void TFrFilterSelect::update()
{
    if (!m_dm.isOpen())
        return;
    m_label->setText(db::FilterShortText(m_reference, m_dm));
    QString hint = db::FilterLongText(m_reference, m_dm);
    // A leading '@' is stripped from the tooltip only; the label keeps the short text as returned.
    if (hint.startsWith(u'@'))
        hint.remove(0, 1);
    m_label->setToolTip(hint);
}

bool TFrFilterSelect::newPagePerGroup()
{
    // Only a stored filter can ask for a new page per group; the panel and all-member references,
    // or a closed filters table, give false.
    const db::FilterReference ref = db::FilterReference::parse(m_reference);
    if (!ref.isStoredFilter() || !m_dm.TblFilters().isOpen())
        return false;
    return m_dm.TblFilters().lookup(QStringLiteral("FILTERSID"), {ref.filterId}, QStringLiteral("GROUPSNEWPAGE")).toBool();
}

void TFrFilterSelect::load(const core::IniFileBase &ini, const QString &section)
{
    // Unlike setReference, loading does not emit changed; a missing CollectAge key gives 99.
    m_reference = ini.readString(section, QStringLiteral("Filter"));
    setCollectAge(ini.readInteger(section, QStringLiteral("CollectAge"), 99));
    update();
}

void TFrFilterSelect::save(core::IniFileBase &ini, const QString &section) const
{
    ini.writeString(section, QStringLiteral("Filter"), m_reference);
    if (m_collectAge)
        ini.writeInteger(section, QStringLiteral("CollectAge"), m_collectAge->value());
}

void TFrFilterSelect::choose()
{
    // The editor gets the current reference and its result goes through setReference, which
    // refreshes the label and emits changed.
    TFFilterEdit editor(m_dm, window());
    setReference(editor.Edit(m_reference));
}

void TFrFilterSelect::usePanel()
{
    // The fixed reference "-2" is what this button stores.
    setReference(QStringLiteral("-2"));
}

void TFrFilterSelect::useAll()
{
    // An empty reference is what the all-members button stores.
    setReference(QString());
}

} // namespace zirmel::ui
