// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/recorddataset.h"

namespace zirmel::results {

// The individual record entries (RECORDS with their results, meets and swimmers).
class TIRecordDataSet : public TRecordDataSet
{
public:
    explicit TIRecordDataSet(db::TDmoClub &dm);

    int ResultId() const;
    core::DateValue BirthDate() const;
    // As the result lists show it, with the web address as a link when html is set.
    QString MemberName(bool html = false) const;

protected:
    QString columnsText() const override;
    QString tablesText() const override;
    QString joinText() const override;
};

} // namespace zirmel::results
