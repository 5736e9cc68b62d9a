// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/labellist.h"
#include "ui/reports/toxaprintdlg.h"

#include <memory>

namespace zirmel::ui {

// The base of label windows: a print dialog whose report places a text block on each label of a
// sheet; its options button opens the label options (sheet geometry and font) instead of the
// print options. The preview and the test page (in place of HTML) are offered.
class TOxaLabelDlg : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaLabelDlg")
public:
    // The window owns its label list.
    TOxaLabelDlg(std::unique_ptr<reports::LabelList> list, QWidget *parent = nullptr);
    ~TOxaLabelDlg() override;

    reports::LabelList &labelList() { return *m_labels; }

protected:
    int execOptionsDialog() override;

private:
    std::unique_ptr<reports::LabelList> m_labels;
};

} // namespace zirmel::ui
