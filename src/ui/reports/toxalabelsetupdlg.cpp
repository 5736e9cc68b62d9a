// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxalabelsetupdlg.h"

#include "core/inifilebase.h"
#include "reports/labelsettings.h"
#include "reports/toxadocument.h"
#include "ui/reports/untranslated.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

// Builds a millimetre field with one decimal and steps of 0.1, from low up to 1000. The object
// name is the same string that load() and Store() use as the settings key for the field, and
// length() finds the box by it.
QDoubleSpinBox *lengthField(QWidget *parent, const QString &name, double low)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setDecimals(1);
    s->setRange(low, 1000.0);
    s->setSingleStep(0.1);
    return s;
}

// Builds an integer field limited to low..high; count() finds it by the object name given here.
QSpinBox *number(QWidget *parent, const QString &name, int low, int high)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    return s;
}

// The buddy lets the label's mnemonic, such as the k in "Eti&kettenrand", move the focus to its
// field.
QLabel *label(QWidget *parent, const QString &name, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// The presets combo is filled before load() runs because load() ends in SelectMatchingPreset,
// which sets the combo's index. The signal connections come last, after the fields, fonts and info
// text are filled.
TOxaLabelSetupDlg::TOxaLabelSetupDlg(core::IniFileBase &settings, reports::TOxaDocument &document,
                                     const QString &section, QWidget *parent)
    : TOxaForm(parent), m_settings(settings), m_document(document), m_section(section)
{
    setWindowTitle(QStringLiteral("Einstellungen Etiketten"));
    auto *layout = new QVBoxLayout(this);
    auto *printerRow = new QHBoxLayout;
    m_printers = new Untranslated<QComboBox>(this);
    m_printers->setObjectName(QStringLiteral("CBPrinters"));
    auto *setup = new QPushButton(QStringLiteral("&Eigenschaften"), this);
    setup->setObjectName(QStringLiteral("btnSetup"));
    printerRow->addWidget(m_printers, 1);
    printerRow->addWidget(setup);
    layout->addLayout(printerRow);

    auto *form = new QFormLayout;
    m_presets = new QComboBox(this);
    m_presets->setObjectName(QStringLiteral("CBDefaults"));
    // Presets go in the order of Presets(), so a combo index is also an index into Presets() for
    // ChoosePreset and MatchingPreset.
    for (const reports::LabelPreset &p : reports::LabelSettings::Presets())
        m_presets->addItem(p.name);
    form->addRow(label(this, QStringLiteral("lblDefaults"), QStringLiteral("Vorlage:"), m_presets), m_presets);
    // Offsets and margin start at 0, width at 20 and height at 1 mm, all up to 1000. A stored
    // value outside a range is clamped by the spin box when load() sets it.
    m_top = lengthField(this, QStringLiteral("edtTopOfs"), 0.0);
    m_left = lengthField(this, QStringLiteral("edtLeftOfs"), 0.0);
    m_margin = lengthField(this, QStringLiteral("edtHSpace"), 0.0);
    m_width = lengthField(this, QStringLiteral("edtWidth"), 20.0);
    m_height = lengthField(this, QStringLiteral("edtHeight"), 1.0);
    m_across = number(this, QStringLiteral("edtColCount"), 1, 100);
    m_down = number(this, QStringLiteral("edtRowCount"), 1, 100);
    // Labels per address may be 0, while the counts across and down start at 1. Font size runs
    // 4..72 and line pitch 3..100.
    m_perAddress = number(this, QStringLiteral("edtCount"), 0, 100);
    m_size = number(this, QStringLiteral("edtSize"), 4, 72);
    m_lineHeight = number(this, QStringLiteral("ELineHeight"), 3, 100);
    form->addRow(label(this, QStringLiteral("lblTopOfs"), QStringLiteral("Abstand oben (mm):"), m_top), m_top);
    form->addRow(label(this, QStringLiteral("lblLeftOfs"), QStringLiteral("Abstand links (mm):"), m_left), m_left);
    form->addRow(label(this, QStringLiteral("lblHSpace"), QStringLiteral("Eti&kettenrand:"), m_margin), m_margin);
    form->addRow(label(this, QStringLiteral("lblWidth"), QStringLiteral("Breite (mm):"), m_width), m_width);
    form->addRow(label(this, QStringLiteral("lblHeight"), QStringLiteral("Höhe (mm):"), m_height), m_height);
    form->addRow(label(this, QStringLiteral("lblColCount"), QStringLiteral("Nebeneinander"), m_across), m_across);
    form->addRow(label(this, QStringLiteral("lblRowCount"), QStringLiteral("Übereinander"), m_down), m_down);
    form->addRow(label(this, QStringLiteral("lblCount"), QStringLiteral("Pro Adresse"), m_perAddress), m_perAddress);
    m_font = new Untranslated<QComboBox>(this);
    m_font->setObjectName(QStringLiteral("cbxFont"));
    form->addRow(label(this, QStringLiteral("lblFont"), QStringLiteral("Schriftart:"), m_font), m_font);
    form->addRow(label(this, QStringLiteral("lblSize"), QStringLiteral("Schriftgrösse:"), m_size), m_size);
    form->addRow(label(this, QStringLiteral("lblLineHeight"), QStringLiteral("Zeilenabstand:"), m_lineHeight), m_lineHeight);
    layout->addLayout(form);
    // Shows the document's FormatDescription. It is refreshed after a printer change and by
    // Store().
    m_info = new Untranslated<QLabel>(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    layout->addWidget(m_info);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    load();
    fillFonts();
    m_info->setText(m_document.FormatDescription());

    // Only the seven geometry fields re-match the preset. Labels per address, font, size and line
    // pitch are not part of GeometryText, so changing them leaves the preset choice as it is.
    for (QDoubleSpinBox *s : {m_top, m_left, m_margin, m_width, m_height})
        connect(s, &QDoubleSpinBox::editingFinished, this, &TOxaLabelSetupDlg::SelectMatchingPreset);
    for (QSpinBox *s : {m_across, m_down})
        connect(s, &QSpinBox::editingFinished, this, &TOxaLabelSetupDlg::SelectMatchingPreset);
    // activated fires only on a choice by the user, not on setCurrentIndex. The index that
    // SelectMatchingPreset sets therefore never loops back into ChoosePreset.
    connect(m_presets, &QComboBox::activated, this, &TOxaLabelSetupDlg::ChoosePreset);
    // The printer choice is passed on first, so the description and the font list that follow
    // reflect the new printer. The shown font goes into VarFont before fillFonts clears the list,
    // so the same family is selected again, or put first if the new list lacks it.
    connect(m_printers, &QComboBox::activated, this, [this] {
        emit printerChosen(m_printers->currentText());
        m_document.VarFont = m_font->currentText();
        m_info->setText(m_document.FormatDescription());
        fillFonts();
    });
    // The current font is kept in VarFont before the properties signal. Afterwards the document
    // detects the paper again, and the focus returns to the printer list.
    connect(setup, &QPushButton::clicked, this, [this] {
        m_document.VarFont = m_font->currentText();
        emit printerProperties();
        m_document.DetectPaper();
        m_printers->setFocus();
    });
    // Only OK writes anything; cancel closes without touching the settings or the document.
    connect(ok, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns null when no QDoubleSpinBox child has that name. For example, length("edtColCount") is
// null because that field is a QSpinBox.
QDoubleSpinBox *TOxaLabelSetupDlg::length(const QString &name) const
{
    return findChild<QDoubleSpinBox *>(name);
}

// Likewise null for a name that belongs to a double field, e.g. count("edtWidth").
QSpinBox *TOxaLabelSetupDlg::count(const QString &name) const
{
    return findChild<QSpinBox *>(name);
}

void TOxaLabelSetupDlg::SetPrinters(const QStringList &names, const QString &current)
{
    m_printers->clear();
    m_printers->addItems(names);
    // A current name missing from the list gives indexOf -1, which qMax turns into 0, so the first
    // printer is selected.
    m_printers->setCurrentIndex(qMax(0, int(names.indexOf(current))));
}

void TOxaLabelSetupDlg::load()
{
    // The stored values as they are; the run keeps them in range.
    const QString s = reports::LabelSettings::Section;
    // Defaults when a key is absent: 5, 3 and 4 mm offsets and margin, a 70 x 29.7 mm label, 3
    // across, 10 down, 1 per address, size 10 and pitch 10.
    m_top->setValue(m_settings.readFloat(s, QStringLiteral("edtTopOfs"), 5.0));
    m_left->setValue(m_settings.readFloat(s, QStringLiteral("edtLeftOfs"), 3.0));
    m_margin->setValue(m_settings.readFloat(s, QStringLiteral("edtHSpace"), 4.0));
    m_width->setValue(m_settings.readFloat(s, QStringLiteral("edtWidth"), 70.0));
    m_height->setValue(m_settings.readFloat(s, QStringLiteral("edtHeight"), 29.7));
    m_across->setValue(m_settings.readInteger(s, QStringLiteral("edtColCount"), 3));
    m_down->setValue(m_settings.readInteger(s, QStringLiteral("edtRowCount"), 10));
    m_perAddress->setValue(m_settings.readInteger(s, QStringLiteral("edtCount"), 1));
    // Read as a float but Store() writes an integer; a stored "10.5" is truncated to 10.
    m_size->setValue(int(m_settings.readFloat(s, QStringLiteral("edtSize"), 10.0)));
    m_lineHeight->setValue(m_settings.readInteger(s, QStringLiteral("ELineHeight"), 10));
    SelectMatchingPreset();
}

// Lists the font families from QFontDatabase. A document font that is not among them is put first
// so it stays selected. An empty VarFont gives indexOf -1, and qMax then selects the first family.
void TOxaLabelSetupDlg::fillFonts()
{
    m_font->clear();
    QStringList names = QFontDatabase::families();
    if (!m_document.VarFont.isEmpty() && !names.contains(m_document.VarFont))
        names.prepend(m_document.VarFont);
    m_font->addItems(names);
    m_font->setCurrentIndex(qMax(0, int(names.indexOf(m_document.VarFont))));
}

QString TOxaLabelSetupDlg::GeometryText() const
{
    // The locale's decimal point is passed here and to MatchingPreset, so both texts compare in
    // the same format.
    return reports::LabelSettings::GeometryText(m_top->value(), m_left->value(), m_margin->value(), m_width->value(),
                                                m_height->value(), m_across->value(), m_down->value(),
                                                QLocale().decimalPoint().at(0));
}

void TOxaLabelSetupDlg::SelectMatchingPreset()
{
    // With no match the index is -1, which leaves the combo without a selection and clears its
    // hint.
    const int preset = reports::LabelSettings::MatchingPreset(GeometryText(), QLocale().decimalPoint().at(0));
    m_presets->setCurrentIndex(preset);
    m_presets->setToolTip(preset >= 0 ? m_presets->itemText(preset) : QString());
}

void TOxaLabelSetupDlg::ChoosePreset(int index)
{
    if (index < 0 || index >= reports::LabelSettings::Presets().size())
        return;
    const QStringList v = reports::LabelSettings::Presets().at(index).values.split(u';');
    m_top->setValue(v.at(0).toDouble());
    m_left->setValue(v.at(1).toDouble());
    m_margin->setValue(v.at(2).toDouble());
    m_width->setValue(v.at(3).toDouble());
    m_height->setValue(v.at(4).toDouble());
    m_across->setValue(v.at(5).toInt());
    m_down->setValue(v.at(6).toInt());
    m_presets->setCurrentIndex(index);
    m_presets->setToolTip(m_presets->itemText(index));
}

// Font and description are brought up to date first. Lengths are written as text with one decimal
// through QString::number, which always uses '.', so 29.7 becomes "29.7". All writes happen while
// the Batch object is alive. The document is saved under the list's own section, not the label
// section.
void TOxaLabelSetupDlg::Store()
{
    m_document.VarFont = m_font->currentText();
    m_info->setText(m_document.FormatDescription());
    const QString s = reports::LabelSettings::Section;
    const core::IniFileBase::Batch batch(m_settings);
    auto mm = [](double v) { return QString::number(v, 'f', 1); };
    m_settings.writeString(s, QStringLiteral("edtTopOfs"), mm(m_top->value()));
    m_settings.writeString(s, QStringLiteral("edtLeftOfs"), mm(m_left->value()));
    m_settings.writeString(s, QStringLiteral("edtHSpace"), mm(m_margin->value()));
    m_settings.writeString(s, QStringLiteral("edtWidth"), mm(m_width->value()));
    m_settings.writeString(s, QStringLiteral("edtHeight"), mm(m_height->value()));
    m_settings.writeInteger(s, QStringLiteral("edtColCount"), m_across->value());
    m_settings.writeInteger(s, QStringLiteral("edtRowCount"), m_down->value());
    m_settings.writeInteger(s, QStringLiteral("edtCount"), m_perAddress->value());
    m_settings.writeInteger(s, QStringLiteral("edtSize"), m_size->value());
    m_settings.writeInteger(s, QStringLiteral("ELineHeight"), m_lineHeight->value());
    m_document.SaveToIni(m_settings, m_section);
}

} // namespace zirmel::ui
