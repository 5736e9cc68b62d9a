// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxalabeldlg.h"

#include "ui/reports/toxalabelsetupdlg.h"

#include <QComboBox>
#include <QPushButton>

namespace zirmel::ui {

TOxaLabelDlg::TOxaLabelDlg(std::unique_ptr<reports::LabelList> list, QWidget *parent)
    : ToxaPrintDlg(parent, list.get()), m_labels(std::move(list))
{
    // The geometry is read from the settings at the start of every run.
    m_labels->settingsFile = &settings();
    optionsButton()->setToolTip(QStringLiteral("Grösse, Anzahl Etiketten pro Seite"));
}

TOxaLabelDlg::~TOxaLabelDlg() = default;

int TOxaLabelDlg::execOptionsDialog()
{
    TOxaLabelSetupDlg dialog(settings(), Report().Document, Report().IniVarSection, this);
    QStringList names;
    for (int i = 0; i < printerList()->count(); ++i)
        names << printerList()->itemText(i);
    dialog.SetPrinters(names, printerName());
    connect(&dialog, &TOxaLabelSetupDlg::printerChosen, this, &ToxaPrintDlg::selectPrinter);
    const int result = dialog.exec();
    return result;
}

} // namespace zirmel::ui
