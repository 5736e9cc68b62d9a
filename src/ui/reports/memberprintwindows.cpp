// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/memberprintwindows.h"

#include "core/configsettings.h"
#include "core/textformat.h"
#include "reports/memberprinttexts.h"
#include "reports/toxareport.h"
#include "ui/core/controls.h"
#include "ui/reports/labelledrow.h"
#include "ui/reports/toxanoteeditdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

namespace zirmel::ui {

namespace {

// Reads the default address country from a fresh program settings object, loaded from the given
// ini each time an output is prepared.
QString defaultCountryOf(core::IniFileBase &ini)
{
    core::ConfigSettings program(QDir::currentPath());
    program.load(ini);
    return program.defaultAddressCountry();
}

// Sets the object name and tag 1 on a new control and returns the same pointer, so creating and
// marking it for the stored settings fit in one expression.
template <typename W>
W *tagged(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty("tag", 1);
    return widget;
}

} // namespace

// ---- short letters

TFMemberSimpleLetter::TFMemberSimpleLetter(db::TDmoClub &dm, QWidget *parent)
    : TFMemberFilterList(dm, std::make_unique<reports::MemberSimpleLetter>(dm), parent)
{
    // The first size item is the full page and the second the half page. PrepareOutput and
    // editText test itemIndex() == 1 for the half page.
    setObjectName(QStringLiteral("TFMemberSimpleLetter"));
    setWindowTitle(QStringLiteral("Kurzbriefe drucken"));
    m_size = tagged(new RadioGroup(QStringLiteral("Grösse Kurzbrief"), optionsPage()), "RgrLetterSize");
    m_size->setItems({QStringLiteral("ganze Seite (Hochformat)"), QStringLiteral("halbe Seite (2x Querformat)")});
    m_size->setItemIndex(0);
    m_address = tagged(new QCheckBox(QStringLiteral("Adresse drucken"), optionsPage()), "ChkDoAddress");
    auto *text = new QPushButton(QStringLiteral("Text Brief"), optionsPage());
    text->setObjectName(QStringLiteral("BtnText"));
    optionsLayout()->addWidget(m_size);
    optionsLayout()->addWidget(m_address);
    optionsLayout()->addWidget(text);
    // A half page can't carry an address. Choosing it unchecks and disables the address box, and
    // choosing the full page enables it again.
    connect(m_size, &RadioGroup::itemIndexChanged, this, [this](int index) {
        if (index == 1)
            m_address->setChecked(false);
        m_address->setEnabled(index == 0);
    });
    connect(text, &QPushButton::clicked, this, &TFMemberSimpleLetter::editText);
}

void TFMemberSimpleLetter::LoadSettings()
{
    TFMemberFilterList::LoadSettings();
    letters().text = settings().readMultiLine(Report().IniVarSection, QStringLiteral("RgNotiz"));
    letters().fixedFont = settings().readBool(Report().IniVarSection, QStringLiteral("rgrNotizFont"), false);
    // The size may just have been loaded. The address box's enabled state is set from it again,
    // whether or not loading went through the change signal.
    m_address->setEnabled(m_size->itemIndex() == 0);
}

void TFMemberSimpleLetter::SaveSettings()
{
    TFMemberFilterList::SaveSettings();
    settings().writeMultiLine(Report().IniVarSection, QStringLiteral("RgNotiz"), letters().text);
    settings().writeBool(Report().IniVarSection, QStringLiteral("rgrNotizFont"), letters().fixedFont);
}

void TFMemberSimpleLetter::editText()
{
    QString caption = reports::texts::letterTextCaption();
    // For the half page the caption adds the line limit the report computes for that size, so the
    // user sees how much text fits.
    if (m_size->itemIndex() == 1)
        caption += core::Format(reports::texts::letterLineLimit(), reports::MemberSimpleLetter::halfPageLines(Report()));
    ToxaNoteEditDlg::EditNote(Report().Document.FixCharPerLine, 20, letters().fixedFont, letters().text, caption, this);
    // Everything is stored right after editing, including the letter text and font flag, so an
    // edit survives a cancelled window.
    SaveSettings();
}

void TFMemberSimpleLetter::PrepareOutput(reports::ReportMode mode)
{
    TFMemberFilterList::PrepareOutput(mode);
    letters().halfPage = m_size->itemIndex() == 1;
    // The address is printed only on a full page, even when the box stayed checked.
    letters().doAddress = m_address->isChecked() && !letters().halfPage;
    letters().defaultCountry = defaultCountryOf(settings());
}

// ---- notes

TFMemberNotes::TFMemberNotes(db::TDmoClub &dm, QWidget *parent)
    : TFMemberFilterList(dm, std::make_unique<reports::MemberNotes>(dm), parent)
{
    setObjectName(QStringLiteral("TFMemberNotes"));
    setWindowTitle(QStringLiteral("Notizen drucken"));
    auto *form = new QFormLayout;
    m_categories = tagged(new QLineEdit(optionsPage()), "ERubriken");
    // The label tells the user to separate categories with semicolons. PrepareOutput passes the
    // trimmed text on as it is.
    addLabelledRow(form, QStringLiteral("LblCategories"), QStringLiteral("Rubriken (trennen mit ; ):"), m_categories);
    optionsLayout()->addLayout(form);
    m_allMembers = tagged(new QCheckBox(QStringLiteral("Mitglieder ohne Notizen drucken"), optionsPage()), "ChkDoAllMembers");
    m_pagePerMember = tagged(new QCheckBox(QStringLiteral("Neue Seite pro Mitglied"), optionsPage()), "ChkNewPagePerMember");
    optionsLayout()->addWidget(m_allMembers);
    optionsLayout()->addWidget(m_pagePerMember);
    // Both the categories and the choice to include members without notes change which members
    // appear, so each change marks a rebuild. The page-per-member box isn't connected.
    connect(m_categories, &QLineEdit::textChanged, this, [this] { memberList().markRebuild(); });
    connect(m_allMembers, &QCheckBox::toggled, this, [this] { memberList().markRebuild(); });
}

void TFMemberNotes::PrepareOutput(reports::ReportMode mode)
{
    TFMemberFilterList::PrepareOutput(mode);
    notes().categories = m_categories->text().trimmed();
    notes().allMembers = m_allMembers->isChecked();
    notes().pagePerMember = m_pagePerMember->isChecked();
    // Reads the font flag from the fixed "Mitglieder" section as an integer. Only the value 1
    // gives a fixed font, and a missing key gives 0.
    notes().fixedFont = settings().readInteger(QStringLiteral("Mitglieder"), QStringLiteral("rgrNotizFont"), 0) == 1;
    notes().defaultCountry = defaultCountryOf(settings());
}

// ---- anniversaries

TFMemberJubilaeumList::TFMemberJubilaeumList(db::TDmoClub &dm, QWidget *parent)
    : TFMemberFilterList(dm, std::make_unique<reports::MemberAnniversaryList>(dm), parent)
{
    setObjectName(QStringLiteral("TFMemberJubilaeumList"));
    setWindowTitle(QStringLiteral("Liste runde Vereinszugehörigkeit"));
    auto *form = new QFormLayout;
    m_baseYear = tagged(new QSpinBox(optionsPage()), "EBaseYear");
    // The base year is limited to 1900–2099 and starts at the current year.
    m_baseYear->setRange(1900, 2099);
    m_baseYear->setValue(QDate::currentDate().year());
    addLabelledRow(form, QStringLiteral("LblBaseYear"), QStringLiteral("Basisjahr für Berechnung:"), m_baseYear);
    optionsLayout()->addLayout(form);
    m_years = new QListWidget(optionsPage());
    m_years->setObjectName(QStringLiteral("LBYears"));
    // Each named choice gets the key "X" plus its 1-based position. For example, the third choice
    // gets "X3". These keys, not the shown texts, are what gets stored.
    const QStringList choices = reports::texts::anniversaryChoices().split(u';');
    for (int i = 0; i < choices.size(); ++i) {
        auto *item = new QListWidgetItem(choices.at(i), m_years);
        item->setData(Qt::UserRole, QStringLiteral("X%1").arg(i + 1));
    }
    // Adds twenty fixed items for 5, 10, … 100 years, each keyed by its number as text.
    for (int y = 5; y <= 100; y += 5) {
        auto *item = new QListWidgetItem(core::Format(reports::texts::years(), y), m_years);
        item->setData(Qt::UserRole, QString::number(y));
    }
    // Setting a check state gives each item its check box. This happens before the itemChanged
    // connection, so building the list doesn't mark a rebuild.
    for (int i = 0; i < m_years->count(); ++i)
        m_years->item(i)->setCheckState(Qt::Unchecked);
    optionsLayout()->addWidget(m_years);
    connect(m_baseYear, &QSpinBox::valueChanged, this, [this] { memberList().markRebuild(); });
    // Checking or unchecking an item emits itemChanged, so each change marks the selection for a
    // rebuild.
    connect(m_years, &QListWidget::itemChanged, this, [this] { memberList().markRebuild(); });
}

void TFMemberJubilaeumList::LoadSettings()
{
    TFMemberFilterList::LoadSettings();
    // The default key "X3;X4;5" checks the third and fourth named choices and the 5-year item.
    // Empty parts are skipped.
    const QStringList checked = settings()
                                    .readString(Report().IniVarSection, QStringLiteral("LBYears"),
                                                QStringLiteral("X3;X4;5"))
                                    .split(u';', Qt::SkipEmptyParts);
    // An item is checked exactly when its key is in the stored list. For example, "X1;10" checks
    // the first named choice and the 10-year item.
    for (int i = 0; i < m_years->count(); ++i)
        m_years->item(i)->setCheckState(checked.contains(m_years->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                                          : Qt::Unchecked);
}

void TFMemberJubilaeumList::SaveSettings()
{
    TFMemberFilterList::SaveSettings();
    QStringList checked;
    // Collects the keys of the checked items in list order. With none checked the stored string is
    // empty.
    for (int i = 0; i < m_years->count(); ++i)
        if (m_years->item(i)->checkState() == Qt::Checked)
            checked << m_years->item(i)->data(Qt::UserRole).toString();
    settings().writeString(Report().IniVarSection, QStringLiteral("LBYears"), checked.join(u';'));
}

void TFMemberJubilaeumList::PrepareOutput(reports::ReportMode mode)
{
    TFMemberFilterList::PrepareOutput(mode);
    anniversaries().baseYear = m_baseYear->value();
    QStringList checked;
    // The report gets the same keys that are stored. For example, the defaults give the list "X3",
    // "X4", "5".
    for (int i = 0; i < m_years->count(); ++i)
        if (m_years->item(i)->checkState() == Qt::Checked)
            checked << m_years->item(i)->data(Qt::UserRole).toString();
    anniversaries().years = checked;
    anniversaries().defaultCountry = defaultCountryOf(settings());
}

// ---- attendance sheet

TFAttendanceEmptyList::TFAttendanceEmptyList(db::TDmoClub &dm, QWidget *parent)
    : TFMemberFilterList(dm, std::make_unique<reports::AttendanceSheet>(dm), parent)
{
    setObjectName(QStringLiteral("TFAttendanceEmptyList"));
    setWindowTitle(QStringLiteral("Präsenzliste drucken"));
    auto *form = new QFormLayout;
    // Month and year carry no tag, so they aren't stored and start at the current month and year
    // each time. Only the extra title is kept.
    m_month = new QComboBox(optionsPage());
    m_month->setObjectName(QStringLiteral("CBMonth"));
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QLocale().standaloneMonthName(m));
    m_month->setCurrentIndex(QDate::currentDate().month() - 1);
    m_year = new QSpinBox(optionsPage());
    m_year->setObjectName(QStringLiteral("EYear"));
    m_year->setRange(1900, 2099);
    m_year->setValue(QDate::currentDate().year());
    m_title = tagged(new QLineEdit(optionsPage()), "ETitle");
    addLabelledRow(form, QStringLiteral("LblMonth"), QStringLiteral("Leere Liste für (Monat):"), m_month);
    addLabelledRow(form, QStringLiteral("LblYear"), QStringLiteral("Jahr:"), m_year);
    addLabelledRow(form, QStringLiteral("LblTitle"), QStringLiteral("Zusatztitel:"), m_title);
    optionsLayout()->addLayout(form);
}

void TFAttendanceEmptyList::PrepareOutput(reports::ReportMode mode)
{
    TFMemberFilterList::PrepareOutput(mode);
    // The sheet gets the first day of the chosen month. For example, combo index 2 with the spin
    // box's year gives day 1 of month 3 of that year.
    sheet().month = QDate(m_year->value(), m_month->currentIndex() + 1, 1);
    sheet().title = m_title->text();
}

} // namespace zirmel::ui
