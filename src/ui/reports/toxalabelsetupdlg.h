// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QStringList>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::reports {
class TOxaDocument;
}

namespace zirmel::ui {

// The geometry of a sheet of labels ("Einstellungen Etiketten"): distances, label size, labels
// across and down, labels per address, font and line pitch, with six ready-made sheet types.
// OK stores the fields in section AdressLabels and the document (its font) in the list's section.
class TOxaLabelSetupDlg : public TOxaForm
{
    Q_OBJECT
public:
    TOxaLabelSetupDlg(core::IniFileBase &settings, reports::TOxaDocument &document, const QString &section,
                      QWidget *parent = nullptr);

    void SetPrinters(const QStringList &names, const QString &current);
    // Selects the preset whose values the fields hold (none when no preset matches); its name
    // becomes the hint of the preset choice.
    void SelectMatchingPreset();
    // Puts the preset's values into the fields.
    void ChoosePreset(int index);
    // The fields as "top;left;margin;width;height;across;down" with the locale's decimal point.
    QString GeometryText() const;
    void Store();

    QComboBox *presets() const { return m_presets; }
    QComboBox *printers() const { return m_printers; }
    QComboBox *font() const { return m_font; }
    QDoubleSpinBox *length(const QString &name) const;
    QSpinBox *count(const QString &name) const;
    QLabel *infoLabel() const { return m_info; }

signals:
    void printerChosen(const QString &name);
    void printerProperties();

private:
    void load();
    void fillFonts();

    core::IniFileBase &m_settings;
    reports::TOxaDocument &m_document;
    QString m_section;
    QComboBox *m_printers;
    QComboBox *m_presets;
    QComboBox *m_font;
    QLabel *m_info;
    QDoubleSpinBox *m_top, *m_left, *m_margin, *m_width, *m_height;
    QSpinBox *m_across, *m_down, *m_perAddress, *m_size, *m_lineHeight;
};

} // namespace zirmel::ui
